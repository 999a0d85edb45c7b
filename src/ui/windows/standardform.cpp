#include "ui/windows/standardform.h"

#include "core/dialogs/dialogs.h"
#include "core/standard/controls.h"
#include "ui/parts/clipboard.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/displaymenu.h"
#include "ui/parts/guardedrun.h"
#include "ui/parts/keyboardrules.h"
#include "ui/parts/screenreader.h"
#include "ui/parts/tablecontrols.h"
#include "ui/parts/textpanel.h"
#include "ui/parts/windowfonts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace vesk {

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 247;
constexpr int kDesignedLeft = 336;
constexpr int kDesignedTop = 280;

// Chords type nothing; a letter with Shift types its capital: Shift+C is MS
// and Shift+T types "T", never the plain-letter View shortcuts. Backspace
// deletes, Escape and Delete clear.
const KeyboardRules kKeyboardRules{.shiftLettersType = true,
                                    .backSpace = StdKeyInfo(TStdKey::stdBackSpace).typed.front(),
                                    .clear = StdKeyInfo(TStdKey::stdClear).typed.front()};

constexpr int StdControlIndex(TStdControl control) { return static_cast<int>(control); }

// The standard keys are never disabled; the caption colour holds in every state.
void SetCaptionColour(QPushButton *button, const QColor &colour)
{
    button->setPalette(CaptionPalette(QPalette::ButtonText, colour, true));
}

} // namespace

struct TStandardForm::Widgets {
    TextPanel *pnDisplay = nullptr;
    TextPanel *pnDisM = nullptr;
    std::array<QPushButton *, kStdKeyCount> keys{};
    QAction *mnStandard = nullptr;

    // The keys' caption colours, one palette each for all keys.
    const QPalette keyBlack = CaptionPalette(QPalette::ButtonText, kBlack, true);
    const QPalette keyRed = CaptionPalette(QPalette::ButtonText, kRed, true);
    // What the widgets show, so that Refresh touches only what changed.
    std::string shownDisplay;
    std::string shownMemory;
    TStdKey shownHighlight = TStdKey::stdNone;
    std::optional<Announcer> announcer;
    DisplayContextMenu *displayMenu = nullptr;
};

TStandardForm::TStandardForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent), FDialogs(dialogs), FCore(dialogs), FWidgets(std::make_unique<Widgets>())
{
    Widgets &w = *FWidgets;

    setObjectName(QStringLiteral("StandardForm"));
    setWindowTitle(QStringLiteral("VESK Standard Calculator 2"));
    // Single fixed border: system menu, minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ArialBold(17));
    w.announcer.emplace(this);

    // Menus keep the system's menu font, as menus do, the scientific
    // window's among them. Every property of it is set, or the bar would take
    // the weight of the window's bold font.
    QMenuBar *bar = menuBar();
    QFont menuFont = QApplication::font("QMenuBar");
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(menuFont);
    bar->setAccessibleName(QStringLiteral("Main menu"));
    for (int i = StdControlIndex(TStdControl::mnStandard); i < kStdControlCount; ++i) {
        const auto control = static_cast<TStdControl>(i);
        QAction *action = AddMenuCommand(bar, kStdMenus, kStdControls[i]);
        connect(action, &QAction::triggered, this, [this, control] { Click(control); });
        if (control == TStdControl::mnStandard)
            w.mnStandard = action;
    }
    // View > Standard: this window is already the standard one. A one-item
    // exclusive group draws the radio mark and keeps the item checked.
    w.mnStandard->setCheckable(true);
    w.mnStandard->setChecked(true);
    auto *viewGroup = new QActionGroup(this);
    viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    viewGroup->addAction(w.mnStandard);

    QWidget *client = CreateClientArea(this, kClientWidth, kClientHeight, QStringLiteral("Standard calculator"));
    setCentralWidget(client);

    w.pnDisplay = new TextPanel(client, StdControl(TStdControl::pnDisplay), TextPanel::Content::Display);
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setFont(ArialBold(20));
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);

    w.pnDisM = new TextPanel(client, StdControl(TStdControl::pnDisM), TextPanel::Content::Memory);
    w.pnDisM->setAlignment(Qt::AlignCenter);
    w.pnDisM->setPalette(CaptionPalette(QPalette::WindowText, kAqua, true));

    for (int i = 0; i < kStdKeyCount; ++i) {
        const auto control = static_cast<TStdControl>(i);
        w.keys[i] = CreateKeyButton(client, kStdControls[i], this, [this, control] { Click(control); });
        SetCaptionColour(w.keys[i], kBlack);
    }

    // The client area is fixed, so the window is too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceFixedWindow(this, QPoint(kDesignedLeft, kDesignedTop));
    UseDesignedPalette(this);

    AddCopyShortcut(this, w.pnDisplay);
    // Ctrl+V and Shift+Insert paste a number as MR enters the memory value.
    AddPasteShortcut(this, [this] { PasteNumber(); });
    AddTapeShortcut(this, [this] { emit tapeRequested(); });
    w.displayMenu = new DisplayContextMenu(w.pnDisplay, {.copy = [this] { CopyDisplayText(FWidgets->pnDisplay->text()); },
                                                   .paste = [this] { PasteNumber(); },
                                                   .toggleTape = [this] { emit tapeRequested(); }});
    Refresh();
}

void TStandardForm::PasteNumber()
{
    Handle([this] {
        const ClipboardText clip = ReadClipboard();
        FCore.PasteNumber(clip.text, clip.ownCopy);
    });
}

void TStandardForm::RecallTapeLine(std::string_view line)
{
    Handle([&] { FCore.RecallTapeLine(line); });
}

void TStandardForm::SetTapeShown(bool shown)
{
    FWidgets->displayMenu->SetTapeShown(shown);
}

TStandardForm::~TStandardForm() = default;

template <class Work>
void TStandardForm::Handle(Work &&work)
{
    RunThenRefresh(FDialogs, *this, std::forward<Work>(work));
}

void TStandardForm::Click(TStdControl control)
{
    if (IsStdKey(control)) {
        Handle([this, control] { FCore.ClickKey(StdKeyOf(control)); });
        return;
    }
    switch (control) {
    case TStdControl::mnScientific: emit scientificRequested(); break;
    case TStdControl::mnAbout: Handle([this] { FDialogs.ShowAbout(); }); break;
    default: break; // the panels; View > Standard names this window
    }
}

void TStandardForm::Refresh()
{
    Widgets &w = *FWidgets;
    // A listening screen reader hears what the event changed.
    if (Announcer::Listening()) {
        // The key the window shows as pressed last.
        const TStdKey pressed = FCore.HighlightKey();
        const char typed = pressed == TStdKey::stdNone ? 0 : StdKeyInfo(pressed).typed.front();
        w.announcer->Announce(Announcement({w.shownDisplay, {}, w.shownMemory, {}},
                                           {FCore.DisplayText(), {}, FCore.MemoryText(), {}}, typed));
    }
    if (FCore.DisplayText() != w.shownDisplay) {
        w.shownDisplay = FCore.DisplayText();
        w.pnDisplay->ShowText(FromStd(w.shownDisplay));
    }
    if (FCore.MemoryText() != w.shownMemory) {
        w.shownMemory = FCore.MemoryText();
        w.pnDisM->ShowText(FromStd(w.shownMemory));
    }
    TStdKey highlight = FCore.HighlightKey();
    if (highlight != TStdKey::stdNone && !FCore.KeyRed(highlight))
        highlight = TStdKey::stdNone;
    if (highlight != w.shownHighlight) {
        if (w.shownHighlight != TStdKey::stdNone)
            w.keys[StdKeyIndex(w.shownHighlight)]->setPalette(w.keyBlack);
        if (highlight != TStdKey::stdNone)
            w.keys[StdKeyIndex(highlight)]->setPalette(w.keyRed);
        w.shownHighlight = highlight;
    }
}

bool TStandardForm::event(QEvent *event)
{
    return ClaimShortcutOverride(event, kKeyboardRules) || QMainWindow::event(event);
}

void TStandardForm::keyPressEvent(QKeyEvent *event)
{
    if (FWidgets->displayMenu->KeyPress(*event))
        return;
    if (!TypeKeyPress(*event, kKeyboardRules, [this](char typed) { Handle([this, typed] { FCore.FormKeyPress(typed); }); }))
        QMainWindow::keyPressEvent(event);
}

void TStandardForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

} // namespace vesk
