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
#include "ui/windows/windowplace.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace vesk {

namespace {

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
    std::array<QPushButton *, kStdKeyCount> keys{};
    TextPanel *pnDisplay = nullptr;
    TextPanel *pnDisM = nullptr;

    // The keys' caption colours, one palette each for all keys.
    const QPalette keyBlack = CaptionPalette(QPalette::ButtonText, kBlack, true);
    const QPalette keyRed = CaptionPalette(QPalette::ButtonText, kRed, true);
    std::optional<Announcer> announcer;
};

TStandardForm::TStandardForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent), CalculatorForm(dialogs), FWidgets(std::make_unique<Widgets>())
{
    setObjectName(QStringLiteral("StandardForm"));
    setWindowTitle(QStringLiteral("VESK Standard Calculator 2"));
    // Single fixed border: system menu, minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ArialBold(17));
    FWidgets->announcer.emplace(this);
    CreateMenu();
    CreateControls();
    FinishWindow(kStandardPlace, FWidgets->pnDisplay, [this] { emit tapeRequested(); });
    Refresh();
}

TStandardForm::~TStandardForm() = default;

void TStandardForm::CreateMenu()
{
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
        QAction *action = AddControl(control, AddMenuCommand(bar, kStdMenus, kStdControls[i]));
        connect(action, &QAction::triggered, this, [this, control] { Click(control); });
    }
    // View > Standard: this window is already the standard one. A one-item
    // exclusive group draws the radio mark and keeps the item checked.
    auto *standard = static_cast<QAction *>(Control(TStdControl::mnStandard));
    standard->setCheckable(true);
    standard->setChecked(true);
    auto *viewGroup = new QActionGroup(this);
    viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    viewGroup->addAction(standard);
}

void TStandardForm::CreateControls()
{
    Widgets &w = *FWidgets;
    QWidget *client = CreateClientArea(this, kStandardPlace.clientWidth, kStandardPlace.clientHeight,
                                       QStringLiteral("Standard calculator"));
    setCentralWidget(client);

    w.pnDisplay = AddControl(TStdControl::pnDisplay,
                        new TextPanel(client, StdControl(TStdControl::pnDisplay), TextPanel::Content::Display));
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setFont(ArialBold(20));
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);

    w.pnDisM = AddControl(TStdControl::pnDisM,
                     new TextPanel(client, StdControl(TStdControl::pnDisM), TextPanel::Content::Memory));
    w.pnDisM->setAlignment(Qt::AlignCenter);
    w.pnDisM->setPalette(CaptionPalette(QPalette::WindowText, kAqua, true));

    for (int i = 0; i < kStdKeyCount; ++i) {
        const auto control = static_cast<TStdControl>(i);
        w.keys[i] = AddControl(control,
                               CreateKeyButton(client, kStdControls[i], this, [this, control] { Click(control); }));
        SetCaptionColour(w.keys[i], kBlack);
    }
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
    StdView view = FCore.View();
    // A listening screen reader hears what the event changed.
    if (Announcer::Listening()) {
        // The key the window shows as pressed last.
        const TStdKey pressed = FCore.HighlightKey();
        const char typed = pressed == TStdKey::stdNone ? 0 : StdKeyInfo(pressed).typed.front();
        w.announcer->Announce(
            Announcement({FShown.display, {}, FShown.memory, {}}, {view.display, {}, view.memory, {}}, typed));
    }
    if (view.display != FShown.display)
        w.pnDisplay->ShowText(FromStd(view.display));
    if (view.memory != FShown.memory)
        w.pnDisM->ShowText(FromStd(view.memory));
    if (view.redKey != FShown.redKey) {
        if (FShown.redKey != TStdKey::stdNone)
            w.keys[StdKeyIndex(FShown.redKey)]->setPalette(w.keyBlack);
        if (view.redKey != TStdKey::stdNone)
            w.keys[StdKeyIndex(view.redKey)]->setPalette(w.keyRed);
    }
    FShown = std::move(view);
}

bool TStandardForm::event(QEvent *event)
{
    return ClaimShortcutOverride(event, kKeyboardRules) || QMainWindow::event(event);
}

void TStandardForm::keyPressEvent(QKeyEvent *event)
{
    if (FDisplayMenu->KeyPress(*event))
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
