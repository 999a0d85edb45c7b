#include "ui/windows/standardform.h"

#include "ui/parts/accessibility.h"
#include "ui/parts/formparts.h"
#include "ui/parts/screenreader.h"
#include "core/display/dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <array>
#include <optional>

namespace vesk {

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 247;
constexpr int kDesignedLeft = 336;
constexpr int kDesignedTop = 280;

// The standard keys are never disabled; the caption colour holds in every state.
void SetCaptionColour(QPushButton *button, const QColor &colour)
{
    button->setPalette(CaptionPalette(QPalette::ButtonText, colour, true));
}

} // namespace

struct TStandardForm::Widgets {
    TPanel *pnDisplay = nullptr;
    TPanel *pnDisM = nullptr;
    std::array<QPushButton *, kStdKeyCount> keys{};
    QAction *mnStandard = nullptr;
    QAction *mnScientific = nullptr;
    QAction *mnAbout = nullptr;

    // What the widgets show, so that Refresh touches only what changed.
    std::string shownDisplay;
    std::string shownMemory;
    TStdKey shownHighlight = TStdKey::stdNone;
    std::optional<TAnnouncer> announcer;
};

TStandardForm::TStandardForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent), FDialogs(dialogs), FCore(dialogs), FWidgets(new Widgets)
{
    Widgets &w = *FWidgets;

    setObjectName(QStringLiteral("StandardForm"));
    setWindowTitle(QStringLiteral("VESK Standard Calculator 2"));
    // Single fixed border: system menu, minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ArialBold(17));
    w.announcer.emplace(this);

    // Menus keep the system's menu font, as menus do.
    QMenuBar *bar = menuBar();
    bar->setFont(QApplication::font("QMenuBar"));
    bar->setAccessibleName(QStringLiteral("Main menu"));

    QMenu *mnView = bar->addMenu(QStringLiteral("View"));
    mnView->setObjectName(QStringLiteral("mnView"));
    mnView->setAccessibleName(QStringLiteral("View"));
    w.mnStandard = mnView->addAction(QStringLiteral("Standard"));
    w.mnStandard->setObjectName(QStringLiteral("mnStandard"));
    w.mnStandard->setShortcut(QKeySequence(Qt::Key_T));
    w.mnStandard->setCheckable(true);
    w.mnStandard->setChecked(true);
    // A one-item exclusive group draws the radio mark and keeps the item checked.
    auto *viewGroup = new QActionGroup(this);
    viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    viewGroup->addAction(w.mnStandard);
    w.mnScientific = mnView->addAction(QStringLiteral("Scientific"));
    w.mnScientific->setObjectName(QStringLiteral("mnScientific"));
    w.mnScientific->setShortcut(QKeySequence(Qt::Key_C));

    QMenu *mnHelp = bar->addMenu(QStringLiteral("&Help"));
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnHelp->setAccessibleName(QStringLiteral("Help"));
    w.mnAbout = mnHelp->addAction(QStringLiteral("&About"));
    w.mnAbout->setObjectName(QStringLiteral("mnAbout"));
    w.mnAbout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    // View > Standard: this window is already the standard one.
    connect(w.mnScientific, &QAction::triggered, this, [this] { emit scientificRequested(); });
    connect(w.mnAbout, &QAction::triggered, this, [this] { RunGuarded(FDialogs, [this] { FDialogs.ShowAbout(); }); });

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAccessibleName(QStringLiteral("Standard calculator"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    auto makePanel = [client](const char *name, int left, int top, int width, int height, const char *hint) {
        auto *panel = new TPanel(client);
        panel->setObjectName(QLatin1String(name));
        panel->setGeometry(left, top, width, height);
        panel->setToolTip(QLatin1String(hint));
        return panel;
    };

    w.pnDisplay = makePanel("pnDisplay", 56, 8, 257, 33,
                            "Displays each number as you enter it and also the result of your calculation. ");
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setFont(ArialBold(20));
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);

    w.pnDisM = makePanel("pnDisM", 8, 48, 49, 33, "Displays an M whenever a number is stored in memory. ");
    // Names and hints for screen readers; the panels expose their text.
    InstallPanelAccessibility();
    Describe(w.pnDisplay, QStringLiteral("Display"));
    Describe(w.pnDisM, QStringLiteral("Memory indicator"));
    w.pnDisM->setAlignment(Qt::AlignCenter);
    w.pnDisM->setPalette(CaptionPalette(QPalette::WindowText, kAqua, true));

    for (const TStdKeyInfo &info : kStdKeys) {
        QPushButton *button = info.key == TStdKey::stdSqrt ? new TRadicalButton(client) : new QPushButton(client);
        button->setObjectName(FromStd(info.name));
        button->setText(FromStd(info.caption));
        button->setGeometry(info.left, info.top, info.width, info.height);
        button->setToolTip(FromStd(info.hint));
        Describe(button, SpokenKeyName(info.name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        SetCaptionColour(button, kBlack);
        const TStdKey key = info.key;
        connect(button, &QPushButton::clicked, this, [this, key] {
            RunGuarded(FDialogs, [this, key] { FCore.ClickKey(key); });
            Refresh();
        });
        w.keys[StdKeyIndex(info.key)] = button;
    }

    // The client area is fixed, so the window is too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceFixedWindow(this, QPoint(kDesignedLeft, kDesignedTop));
    UseDesignedPalette(this);

    // Ctrl+C copies the whole display text (a long one may show only its
    // end); an empty display copies nothing. C alone stays View > Scientific
    // and Shift+C stays MS.
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    copy->setObjectName(QStringLiteral("scCopy"));
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, [this] { CopyDisplayText(FWidgets->pnDisplay->text()); });
    // Ctrl+V and Shift+Insert paste a number as MR enters the memory value.
    AddPasteShortcut(this, [this] {
        RunGuarded(FDialogs, [this] {
            const ClipboardText clip = ReadClipboard();
            FCore.PasteNumber(clip.text, clip.ownCopy);
        });
        Refresh();
    });
    Refresh();
}

TStandardForm::~TStandardForm()
{
    delete FWidgets;
}

void TStandardForm::Refresh()
{
    Widgets &w = *FWidgets;
    // A listening screen reader hears what the event changed.
    if (TAnnouncer::Listening()) {
        // The key the window shows as pressed last.
        const TStdKey pressed = FCore.HighlightKey();
        const char typed = pressed == TStdKey::stdNone ? 0 : kStdKeys[StdKeyIndex(pressed)].typed;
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
            SetCaptionColour(w.keys[StdKeyIndex(w.shownHighlight)], kBlack);
        if (highlight != TStdKey::stdNone)
            SetCaptionColour(w.keys[StdKeyIndex(highlight)], kRed);
        w.shownHighlight = highlight;
    }
}

bool TStandardForm::event(QEvent *event)
{
    // A letter with Shift (and no Ctrl or Alt) is a character for the keyboard
    // map, never a plain-letter menu shortcut: Shift+C types "C" (MS) and
    // Shift+T types "T", whatever the platform's keymap offers the shortcut map.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ShiftModifier && keyEvent->key() >= Qt::Key_A && keyEvent->key() <= Qt::Key_Z) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

// Chords type nothing (TypedCharacters).
void TStandardForm::keyPressEvent(QKeyEvent *event)
{
    const std::string typed = TypedCharacters(*event);
    if (typed.empty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    for (const char key : typed)
        RunGuarded(FDialogs, [this, key] { FCore.FormKeyPress(key); });
    Refresh();
    event->accept();
}

void TStandardForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

} // namespace vesk
