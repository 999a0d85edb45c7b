#include "ui/windows/scientificform.h"

#include "ui/parts/accessibility.h"
#include "ui/parts/formparts.h"
#include "ui/parts/screenreader.h"
#include "core/scientific/keytable.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace vesk {

namespace {

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 288;
constexpr int kDesignedLeft = 270;
constexpr int kDesignedTop = 245;

// The check boxes and radio buttons are designed for a 13-pixel indicator with
// a 4-pixel gap before the caption; this keeps their captions inside their
// designed widths at the window's 17-pixel bold font.
class TModeControlStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QStyle *ModeControlStyle()
{
    // One style for every form of the process, released with the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TModeControlStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// What Refresh last copied into the widgets; -1 or an impossible value for
// "not yet", so the first refresh sets everything.
struct TMirror {
    std::string display, memory, brackets, step, phase;
    bool textsSet = false;
    bool labelsFit = false; // the quadratic view's labels are as wide as their texts
    std::array<std::int8_t, kSciButtonCount> enabled;
    std::array<std::int8_t, kSciButtonCount> red;
    std::int8_t inv = -1, hyp = -1, angle = -1, scientific = -1, qequation = -1;
    std::int8_t quadShown = -1, bracketPanel = -1, modeControls = -1;
    TMirror()
    {
        enabled.fill(-1);
        red.fill(-1);
    }
};

// The typed character of the key the window shows as pressed last (a digit's
// digit, the comma's comma), 0 for none. The right bracket paints itself red
// without becoming the highlighted key.
char LastKeyTyped(const ScientificCalculator &core)
{
    if (core.ButtonRed(SciKeyIndex(TSciKey::skRBracket)))
        return 0;
    const int index = SciKeyIndex(core.HighlightKey());
    return index < kSciKeyCount ? kSciKeys[index].typed : 0;
}

TShownTexts ShownTexts(const TMirror &m)
{
    return {m.display, m.quadShown > 0 ? m.step : std::string(), m.memory, m.brackets};
}

TShownTexts ShownTexts(const ScientificCalculator &core)
{
    return {core.DisplayText(), core.QuadControlsShown() ? core.StepText() : std::string(), core.MemoryText(),
            core.BracketText()};
}

} // namespace

struct TScientificForm::Widgets {
    QWidget *client = nullptr;
    std::array<QPushButton *, kSciButtonCount> keys{}; // by TSciKey, then btnPrev, btnNext
    TPanel *pnDisplay = nullptr;
    TPanel *pnDisM = nullptr;
    TPanel *pnDisBr = nullptr;
    QLabel *lbQENav = nullptr;
    QLabel *lbQEValue = nullptr;
    QGroupBox *gbIH = nullptr;
    QGroupBox *rgDRG = nullptr;
    QCheckBox *cbInv = nullptr;
    QCheckBox *cbHyp = nullptr;
    QRadioButton *rbDegrees = nullptr;
    QRadioButton *rbRadians = nullptr;
    QRadioButton *rbGradients = nullptr;
    QAction *mnExit = nullptr;
    QAction *mnStandard = nullptr;
    QAction *mnScientific = nullptr;
    QAction *mnQEquation = nullptr;
    QAction *mnAbout = nullptr;
    QPalette keyBlack, keyRed;   // ButtonText
    QPalette modeBlack, modeBlue; // WindowText
    TMirror mirror;
    std::optional<TAnnouncer> announcer;
};

TScientificForm::TScientificForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , FDialogs(dialogs)
    , FCore(dialogs)
    , FWidgets(new Widgets)
{
    setObjectName(QStringLiteral("ScientificForm"));
    setWindowTitle(QStringLiteral("VESK Scientific Calculator 2"));
    CreateControls();
    CreateMenu();
    // The client area is fixed; the window takes its size from it and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceFixedWindow(this, QPoint(kDesignedLeft, kDesignedTop));
    UseDesignedPalette(this);
    // Ctrl+C copies the display; C alone stays View > Scientific and Shift+C
    // stays MS.
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    copy->setObjectName(QStringLiteral("scCopy"));
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &TScientificForm::CopyDisplay);
    // Ctrl+V and Shift+Insert paste a number as MR enters the memory value.
    AddPasteShortcut(this, [this] {
        Handle([&] {
            const ClipboardText clip = ReadClipboard();
            FCore.PasteNumber(clip.text, clip.ownCopy);
        });
    });
    Refresh();
}

TScientificForm::~TScientificForm()
{
    delete FWidgets;
}

void TScientificForm::CreateControls()
{
    Widgets &w = *FWidgets;
    w.announcer.emplace(this);
    w.client = new QWidget(this);
    w.client->setObjectName(QStringLiteral("ClientArea"));
    w.client->setAccessibleName(QStringLiteral("Scientific calculator"));
    w.client->setFixedSize(kClientWidth, kClientHeight);
    // The window font: every control that does not set its own uses it. The
    // menu bar keeps the system's menu font.
    w.client->setFont(ArialBold(17));
    setCentralWidget(w.client);
    QWidget *client = w.client;

    auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };

    // Panels and labels.
    w.pnDisplay = new TPanel(client);
    named(w.pnDisplay, "pnDisplay");
    w.pnDisplay->setGeometry(184, 8, 289, 33);
    w.pnDisplay->setFont(ArialBold(20));
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setIndent(4);
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);
    w.pnDisplay->setToolTip(
        QStringLiteral("Displays each number as you enter it and also the result of your calculation. "));

    w.lbQENav = new QLabel(QStringLiteral("Input Value"), client);
    named(w.lbQENav, "lbQENav");
    w.lbQENav->setGeometry(24, 16, 88, 19);
    w.lbQENav->setTextFormat(Qt::PlainText);
    w.lbQENav->hide();

    w.lbQEValue = new QLabel(QStringLiteral("A:"), client);
    named(w.lbQEValue, "lbQEValue");
    w.lbQEValue->setGeometry(145, 16, 22, 24);
    w.lbQEValue->setFont(ArialBold(21));
    w.lbQEValue->setTextFormat(Qt::PlainText);
    w.lbQEValue->setPalette(CaptionPalette(QPalette::WindowText, kBlack, true));
    w.lbQEValue->hide();

    // Inv and Hyp in their frame.
    w.gbIH = new QGroupBox(client);
    named(w.gbIH, "gbIH");
    w.gbIH->setAccessibleName(QStringLiteral("Inverse and hyperbolic"));
    w.gbIH->setGeometry(8, 40, 113, 41);
    w.cbInv = new QCheckBox(QStringLiteral("Inv"), w.gbIH);
    named(w.cbInv, "cbInv");
    w.cbInv->setGeometry(8, 16, 41, 20);
    w.cbInv->setToolTip(
        QStringLiteral("Sets the inverse function for sin, cos, tan, x^y, x^3, x^2, ln, lg. (Keyboard = i)"));
    w.cbHyp = new QCheckBox(QStringLiteral("Hyp"), w.gbIH);
    named(w.cbHyp, "cbHyp");
    w.cbHyp->setGeometry(56, 16, 49, 20);
    w.cbHyp->setToolTip(QStringLiteral("Sets the hyperbolic function for sin, cos, tan. (Keyboard = h)"));

    // The angle-mode frame; the radio buttons lie over it as children of the
    // window, created after it so they are drawn on top.
    w.rgDRG = new QGroupBox(client);
    named(w.rgDRG, "rgDRG");
    w.rgDRG->setGeometry(288, 40, 185, 41);
    struct RadioRow {
        QRadioButton *Widgets::*field;
        const char *name, *caption;
        int left, width;
        const char *hint;
    };
    static constexpr RadioRow radios[] = {
        {&Widgets::rbDegrees, "rbDegrees", "Deg", 296, 49, "Sets degrees mode. (Keyboard = d)"},
        {&Widgets::rbRadians, "rbRadians", "Rad", 352, 49, "Sets radians mode. (Keyboard = r)"},
        {&Widgets::rbGradients, "rbGradients", "Grad", 408, 57, "Sets gradients mode. (Keyboard = g)"},
    };
    for (const RadioRow &row : radios) {
        auto *radio = new QRadioButton(QString::fromLatin1(row.caption), client);
        named(radio, row.name);
        radio->setGeometry(row.left, 56, row.width, 20);
        radio->setToolTip(QString::fromLatin1(row.hint));
        w.*row.field = radio;
    }
    w.rbDegrees->setChecked(true);
    GroupForScreenReaders(w.rgDRG, QStringLiteral("Angle unit"), {w.rbDegrees, w.rbRadians, w.rbGradients});

    QAbstractButton *const modeControls[] = {w.cbInv, w.cbHyp, w.rbDegrees, w.rbRadians, w.rbGradients};
    for (QAbstractButton *control : modeControls) {
        control->setStyle(ModeControlStyle());
        control->installEventFilter(this);
        Describe(control, control->text());
    }
    // The mode controls are the window's only focusable controls: Tab moves
    // among them in reading order.
    for (int i = 0; i + 1 < 5; ++i)
        QWidget::setTabOrder(modeControls[i], modeControls[i + 1]);
    // Black is the window's own caption colour: a control in black keeps no
    // palette of its own (an empty one), so all share the window's palette
    // and, with it, the style's cached pictures of their bevels.
    w.modeBlack = QPalette();
    w.modeBlue = CaptionPalette(QPalette::WindowText, kBlue);

    // Indicators.
    w.pnDisBr = new TPanel(client);
    named(w.pnDisBr, "pnDisBr");
    w.pnDisBr->setGeometry(104, 88, 41, 33);
    w.pnDisBr->setToolTip(QStringLiteral("Shows the number of left brackets."));
    w.pnDisM = new TPanel(client);
    named(w.pnDisM, "pnDisM");
    w.pnDisM->setGeometry(168, 88, 49, 33);
    w.pnDisM->setToolTip(QStringLiteral("Displays an M whenever a number is stored in memory. "));
    for (TPanel *panel : {w.pnDisBr, w.pnDisM}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setPalette(CaptionPalette(QPalette::WindowText, kAqua));
    }
    InstallPanelAccessibility();
    Describe(w.pnDisplay, QStringLiteral("Display"));
    Describe(w.pnDisM, QStringLiteral("Memory indicator"));
    Describe(w.pnDisBr, QStringLiteral("Bracket indicator"));

    // The keys: the 40 of the table, then btnPrev and btnNext.
    auto makeKey = [&](const TSciKeyInfo &info, int index) {
        QPushButton *key = info.key == TSciKey::skSqrt ? new TRadicalButton(client)
                                                      : new QPushButton(FromStd(info.caption), client);
        key->setObjectName(FromStd(info.name));
        key->setGeometry(info.left, info.top, info.width, info.height);
        key->setToolTip(FromStd(info.hint));
        Describe(key, SpokenKeyName(info.name));
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        connect(key, &QPushButton::clicked, this, [this, index] { KeyClick(index); });
        w.keys[index] = key;
    };
    for (int i = 0; i < kSciKeyCount; ++i)
        makeKey(kSciKeys[i], i);
    makeKey(kSciPrevKey, kPrevKeyIndex);
    makeKey(kSciNextKey, kNextKeyIndex);
    w.keys[kPrevKeyIndex]->hide();
    w.keys[kNextKeyIndex]->hide();
    w.keyBlack = QPalette(); // black: the window's caption colour, as for the mode controls
    w.keyRed = CaptionPalette(QPalette::ButtonText, kRed, true);

    connect(w.cbInv, &QCheckBox::clicked, this, &TScientificForm::cbInvClick);
    connect(w.cbHyp, &QCheckBox::clicked, this, &TScientificForm::cbHypClick);
    connect(w.rbDegrees, &QRadioButton::clicked, this, &TScientificForm::rbDegreesClick);
    connect(w.rbRadians, &QRadioButton::clicked, this, &TScientificForm::rbRadiansClick);
    connect(w.rbGradients, &QRadioButton::clicked, this, &TScientificForm::rbGradientsClick);
}

void TScientificForm::CreateMenu()
{
    Widgets &w = *FWidgets;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    bar->setAccessibleName(QStringLiteral("Main menu"));
    auto addMenu = [&](const char *name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        return menu;
    };
    auto addItem = [&](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                       void (TScientificForm::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *mnFile = addMenu("mnFile", QStringLiteral("&File"));
    w.mnExit = addItem(mnFile, "mnExit", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       &TScientificForm::mnExitClick);

    QMenu *mnView = addMenu("mnView", QStringLiteral("&View"));
    w.mnStandard = addItem(mnView, "mnStandard", QStringLiteral("S&tandard"), QKeySequence(Qt::Key_T),
                           &TScientificForm::mnStandardClick);
    w.mnScientific = addItem(mnView, "mnScientific", QStringLiteral("&Scientific"), QKeySequence(Qt::Key_C),
                             &TScientificForm::mnScientificClick);
    w.mnQEquation = addItem(mnView, "mnQEquation", QStringLiteral("Quadratic Equation"), QKeySequence(Qt::Key_Q),
                            &TScientificForm::mnQEquationClick);
    auto *views = new QActionGroup(this);
    views->setExclusive(true);
    for (QAction *action : {w.mnScientific, w.mnQEquation}) {
        action->setCheckable(true);
        views->addAction(action);
    }
    w.mnScientific->setChecked(true);

    QMenu *mnHelp = addMenu("mnHelp", QStringLiteral("&Help"));
    w.mnAbout = addItem(mnHelp, "mnAbout", QStringLiteral("&About"), QKeySequence(Qt::CTRL | Qt::Key_A),
                        &TScientificForm::mnAboutClick);
}

template <class Work>
void TScientificForm::Handle(Work &&work)
{
    RunGuarded(FDialogs, std::forward<Work>(work));
    Refresh();
}

void TScientificForm::KeyClick(int index)
{
    TSciKey key = TSciKey::skNone;
    if (index < kSciKeyCount)
        key = static_cast<TSciKey>(index);
    else
        key = index == kPrevKeyIndex ? TSciKey::skPrev : TSciKey::skNext;
    Handle([&] { FCore.ClickKey(key); });
}

void TScientificForm::mnExitClick()
{
    close();
}

void TScientificForm::mnStandardClick()
{
    emit standardRequested();
}

void TScientificForm::mnScientificClick()
{
    Handle([&] { FCore.mnScientificClick(); });
}

void TScientificForm::mnQEquationClick()
{
    Handle([&] { FCore.mnQEquationClick(); });
}

void TScientificForm::mnAboutClick()
{
    Handle([&] { FDialogs.ShowAbout(); });
}

// The whole display text, also when a long one shows only its end; an empty
// display leaves the clipboard alone.
void TScientificForm::CopyDisplay()
{
    CopyDisplayText(FWidgets->pnDisplay->text());
}

// The mode controls: Qt has already toggled or selected the control; the core
// decides the state and Refresh puts the control back in line with it.
void TScientificForm::cbInvClick()
{
    Handle([&] { FCore.cbInvClick(); });
}

void TScientificForm::cbHypClick()
{
    Handle([&] { FCore.cbHypClick(); });
}

void TScientificForm::rbDegreesClick()
{
    Handle([&] { FCore.rbDegreesClick(); });
}

void TScientificForm::rbRadiansClick()
{
    Handle([&] { FCore.rbRadiansClick(); });
}

void TScientificForm::rbGradientsClick()
{
    Handle([&] { FCore.rbGradientsClick(); });
}

bool TScientificForm::IsModeControl(const QObject *object) const
{
    const Widgets &w = *FWidgets;
    return object && (object == w.cbInv || object == w.cbHyp || object == w.rbDegrees || object == w.rbRadians
                      || object == w.rbGradients);
}

// Each typed character reaches the keyboard map once: through the focused
// mode control's filter when one of them holds the focus, otherwise through
// the window's own key event. Chords type nothing (TypedCharacters).
void TScientificForm::FormKeyPress(const QKeyEvent *event)
{
    for (const char typed : TypedCharacters(*event))
        Handle([&] { FCore.DispatchKeyChar(typed); });
}

bool TScientificForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !IsModeControl(watched))
        return QMainWindow::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    FormKeyPress(keyEvent);
    switch (keyEvent->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        // The control's own keys: Space toggles or selects it, the others
        // move the focus.
        return false;
    default:
        // A character has reached the map; it must not travel on to the
        // window, which would hand it to the map a second time. (Asking
        // which control has the focus is no help: a box shown meanwhile
        // has moved it.)
        return !keyEvent->text().isEmpty() || keyEvent->key() == Qt::Key_Return
               || keyEvent->key() == Qt::Key_Enter;
    }
}

void TScientificForm::keyPressEvent(QKeyEvent *event)
{
    FormKeyPress(event);
    event->accept();
}

void TScientificForm::Refresh()
{
    Widgets &w = *FWidgets;
    TMirror &m = w.mirror;
    const ScientificCalculator &core = FCore;

    // A listening screen reader hears what the event changed.
    if (m.textsSet && TAnnouncer::Listening())
        w.announcer->Announce(Announcement(ShownTexts(m), ShownTexts(core), LastKeyTyped(core)));

    auto setText = [](auto *label, std::string &mirrored, const std::string &text, bool force) {
        if (!force && mirrored == text)
            return false;
        mirrored = text;
        // The panels fit the text and tell a listening screen reader; the
        // labels' own name change does that for them.
        if constexpr (std::is_same_v<decltype(label), TPanel *>)
            label->ShowText(QString::fromStdString(text));
        else
            label->setText(QString::fromStdString(text));
        return true;
    };
    const bool force = !m.textsSet;
    m.textsSet = true;
    setText(w.pnDisplay, m.display, core.DisplayText(), force);
    setText(w.pnDisM, m.memory, core.MemoryText(), force);
    setText(w.pnDisBr, m.brackets, core.BracketText(), force);
    if (setText(w.lbQEValue, m.step, core.StepText(), force))
        m.labelsFit = false;
    if (setText(w.lbQENav, m.phase, core.PhaseText(), force))
        m.labelsFit = false;

    for (int i = 0; i < kSciButtonCount; ++i) {
        const std::int8_t enabled = core.ButtonEnabled(i);
        if (m.enabled[i] != enabled) {
            m.enabled[i] = enabled;
            w.keys[i]->setEnabled(enabled);
        }
        const std::int8_t red = core.ButtonRed(i);
        if (m.red[i] != red) {
            m.red[i] = red;
            w.keys[i]->setPalette(red ? w.keyRed : w.keyBlack);
        }
    }

    const std::int8_t quadShown = core.QuadControlsShown();
    if (m.quadShown != quadShown) {
        m.quadShown = quadShown;
        for (QWidget *control : {static_cast<QWidget *>(w.lbQENav), static_cast<QWidget *>(w.lbQEValue),
                                 static_cast<QWidget *>(w.keys[kPrevKeyIndex]),
                                 static_cast<QWidget *>(w.keys[kNextKeyIndex])})
            control->setVisible(quadShown);
    }
    // The two labels' width follows their text while they are shown; measured
    // only then, so the scientific view never loads their font.
    if (quadShown && !m.labelsFit) {
        m.labelsFit = true;
        w.lbQEValue->resize(w.lbQEValue->sizeHint().width(), w.lbQEValue->height());
        w.lbQENav->resize(w.lbQENav->sizeHint().width(), w.lbQENav->height());
    }
    const std::int8_t bracketPanel = core.BracketPanelEnabled();
    if (m.bracketPanel != bracketPanel) {
        m.bracketPanel = bracketPanel;
        w.pnDisBr->setEnabled(bracketPanel);
    }
    const std::int8_t modeControls = core.ModeControlsEnabled();
    if (m.modeControls != modeControls) {
        m.modeControls = modeControls;
        // Disabling the focused control hands the focus to the window itself.
        for (QWidget *control : {static_cast<QWidget *>(w.cbInv), static_cast<QWidget *>(w.cbHyp),
                                 static_cast<QWidget *>(w.rbDegrees), static_cast<QWidget *>(w.rbRadians),
                                 static_cast<QWidget *>(w.rbGradients)})
            control->setEnabled(modeControls);
    }

    auto mirrorCheck = [&](QCheckBox *box, std::int8_t &mirrored, bool checked) {
        // Qt toggles a clicked check box by itself; compare with the widget too.
        if (mirrored == std::int8_t(checked) && box->isChecked() == checked)
            return;
        if (mirrored != std::int8_t(checked))
            box->setPalette(checked ? w.modeBlue : w.modeBlack);
        mirrored = checked;
        box->setChecked(checked);
    };
    mirrorCheck(w.cbInv, m.inv, core.InvChecked());
    mirrorCheck(w.cbHyp, m.hyp, core.HypChecked());

    const std::int8_t angle = static_cast<std::int8_t>(core.AngleMode());
    QRadioButton *const radios[] = {w.rbDegrees, w.rbRadians, w.rbGradients};
    if (m.angle != angle || !radios[angle]->isChecked()) {
        radios[angle]->setChecked(true);
        if (m.angle != angle) {
            for (int i = 0; i < 3; ++i)
                radios[i]->setPalette(i == angle ? w.modeBlue : w.modeBlack);
        }
        m.angle = angle;
    }

    const std::int8_t scientific = core.ScientificViewChecked();
    const std::int8_t qequation = core.QEquationViewChecked();
    if (m.scientific != scientific || m.qequation != qequation || w.mnScientific->isChecked() != bool(scientific)
        || w.mnQEquation->isChecked() != bool(qequation)) {
        m.scientific = scientific;
        m.qequation = qequation;
        // Check first, so the exclusive group never sees two checked items.
        if (scientific)
            w.mnScientific->setChecked(true);
        if (qequation)
            w.mnQEquation->setChecked(true);
        if (!scientific)
            w.mnScientific->setChecked(false);
        if (!qequation)
            w.mnQEquation->setChecked(false);
    }
}

} // namespace vesk
