#include "ui/windows/scientificform.h"

#include "core/scientific/controls.h"
#include "ui/parts/clipboard.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/displaymenu.h"
#include "ui/parts/guardedrun.h"
#include "ui/parts/keyboardrules.h"
#include "ui/parts/screenreader.h"
#include "ui/parts/tablecontrols.h"
#include "ui/parts/textpanel.h"
#include "ui/parts/windowfonts.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vesk {

namespace {

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 288;
constexpr int kDesignedLeft = 270;
constexpr int kDesignedTop = 245;

// The check boxes and radio buttons are designed for a 13-pixel indicator with
// a 4-pixel gap before the caption; this keeps their captions inside their
// designed widths at the window's 17-pixel bold font.
class ModeControlProxyStyle final : public QProxyStyle {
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
        style = new ModeControlProxyStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// The widths a quadratic-view label takes for the few texts it shows, each
// measured once; forgotten when the label's font or resolution changes.
class LabelWidths {
public:
    int Width(const QLabel &label, const std::string &text)
    {
        if (FFont != label.font() || FDpi != label.logicalDpiY()) {
            FFont = label.font();
            FDpi = label.logicalDpiY();
            FWidths.clear();
        }
        for (const auto &[known, width] : FWidths)
            if (known == text)
                return width;
        const int width = label.sizeHint().width();
        FWidths.emplace_back(text, width);
        return width;
    }

private:
    QFont FFont;
    int FDpi = 0;
    std::vector<std::pair<std::string, int>> FWidths;
};

// What Refresh last copied into the widgets; -1 or an impossible value for
// "not yet", so the first refresh sets everything.
struct Mirror {
    std::string display, memory, brackets, step, phase;
    bool textsSet = false;
    bool stepFits = false, phaseFits = false; // the quadratic view's labels are as wide as their texts
    LabelWidths stepWidths, phaseWidths;
    std::array<std::int8_t, kSciButtonCount> enabled;
    std::array<std::int8_t, kSciButtonCount> red;
    std::int8_t inv = -1, hyp = -1, angle = -1, scientific = -1, qequation = -1;
    std::int8_t quadShown = -1, bracketPanel = -1, modeControls = -1;
    Mirror()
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
    if (core.ButtonRed(TSciKey::skRBracket))
        return 0;
    const int index = SciKeyIndex(core.HighlightKey());
    return index < kSciKeyCount ? kSciControls[index].typed.front() : 0;
}

ShownPanelTexts ShownTexts(const Mirror &m)
{
    return {m.display, m.quadShown > 0 ? m.step : std::string(), m.memory, m.brackets};
}

ShownPanelTexts ShownTexts(const ScientificCalculator &core)
{
    return {core.DisplayText(), core.QuadControlsShown() ? core.StepText() : std::string(), core.MemoryText(),
            core.BracketText()};
}

// The mode controls in reading (and Tab) order.
constexpr std::array<TSciControl, 5> kModeControls = {TSciControl::cbInv, TSciControl::cbHyp, TSciControl::rbDegrees,
                                                      TSciControl::rbRadians, TSciControl::rbGradients};

constexpr int SciControlIndex(TSciControl control) { return static_cast<int>(control); }
constexpr int ModeIndex(TSciControl control) { return SciControlIndex(control) - SciControlIndex(TSciControl::cbInv); }

// Chords type nothing; Shift with a letter reaches the menu shortcuts as the
// platform's keymap has it. Backspace deletes, Escape and Delete clear (in
// the quadratic view, as "b" and "c" do there).
const KeyboardRules kKeyboardRules{.shiftLettersType = false,
                                    .backSpace = kSciControls[SciKeyIndex(TSciKey::skBackSpace)].typed.front(),
                                    .clear = kSciControls[SciKeyIndex(TSciKey::skClear)].typed.front()};

} // namespace

struct TScientificForm::Widgets {
    QWidget *client = nullptr;
    std::array<QPushButton *, kSciButtonCount> keys{}; // by TSciKey: the 40 keys, btnPrev, btnNext
    std::array<QAbstractButton *, kModeControls.size()> modes{};
    TextPanel *pnDisplay = nullptr;
    TextPanel *pnDisM = nullptr;
    TextPanel *pnDisBr = nullptr;
    QLabel *lbQENav = nullptr;
    QLabel *lbQEValue = nullptr;
    QGroupBox *gbIH = nullptr;
    QGroupBox *rgDRG = nullptr;
    QCheckBox *cbInv = nullptr;
    QCheckBox *cbHyp = nullptr;
    QRadioButton *rbDegrees = nullptr;
    QRadioButton *rbRadians = nullptr;
    QRadioButton *rbGradients = nullptr;
    QAction *mnScientific = nullptr;
    QAction *mnQEquation = nullptr;
    QPalette keyBlack, keyRed;   // ButtonText
    qint64 keyRedFrom = 0;        // the cache key of the client area's palette keyRed was made from
    QPalette modeBlack, modeBlue; // WindowText
    Mirror mirror;
    std::optional<Announcer> announcer;
    DisplayContextMenu *displayMenu = nullptr;
};

TScientificForm::TScientificForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , FDialogs(dialogs)
    , FCore(dialogs)
    , FWidgets(std::make_unique<Widgets>())
{
    setObjectName(QStringLiteral("ScientificForm"));
    setWindowTitle(QStringLiteral("VESK Scientific Calculator 2"));
    CreateControls();
    CreateMenu();
    // The client area is fixed; the window takes its size from it and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceFixedWindow(this, QPoint(kDesignedLeft, kDesignedTop));
    UseDesignedPalette(this);
    AddCopyShortcut(this, FWidgets->pnDisplay);
    // Ctrl+V and Shift+Insert paste a number as MR enters the memory value.
    AddPasteShortcut(this, [this] { PasteNumber(); });
    AddTapeShortcut(this, [this] { emit tapeRequested(); });
    FWidgets->displayMenu = new DisplayContextMenu(
        FWidgets->pnDisplay, {.copy = [this] { CopyDisplayText(FWidgets->pnDisplay->text()); },
                              .paste = [this] { PasteNumber(); },
                              .toggleTape = [this] { emit tapeRequested(); }});
    Refresh();
}

TScientificForm::~TScientificForm() = default;

void TScientificForm::CreateControls()
{
    Widgets &w = *FWidgets;
    w.announcer.emplace(this);
    w.client = CreateClientArea(this, kClientWidth, kClientHeight, QStringLiteral("Scientific calculator"));
    // The window font: every control that does not set its own uses it. The
    // menu bar keeps the system's menu font.
    w.client->setFont(ArialBold(17));
    setCentralWidget(w.client);
    QWidget *client = w.client;
    auto row = [](TSciControl control) -> const ControlInfo & { return SciControl(control); };

    // Panels and labels.
    w.pnDisplay = new TextPanel(client, row(TSciControl::pnDisplay), TextPanel::Content::Display);
    w.pnDisplay->setFont(ArialBold(20));
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setIndent(4);
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);

    auto label = [&](TSciControl control) {
        const ControlInfo &info = row(control);
        auto *widget = new QLabel(FromStd(info.caption), client);
        widget->setObjectName(FromStd(info.name));
        widget->setGeometry(info.left, info.top, info.width, info.height);
        widget->setTextFormat(Qt::PlainText);
        widget->hide();
        return widget;
    };
    w.lbQENav = label(TSciControl::lbQENav);
    w.lbQEValue = label(TSciControl::lbQEValue);
    w.lbQEValue->setFont(ArialBold(21));
    w.lbQEValue->setPalette(CaptionPalette(QPalette::WindowText, kBlack, true));

    // Inv and Hyp in their frame.
    w.gbIH = new QGroupBox(client);
    w.gbIH->setObjectName(QStringLiteral("gbIH"));
    w.gbIH->setAccessibleName(QStringLiteral("Inverse and hyperbolic"));
    w.gbIH->setGeometry(8, 40, 113, 41);
    // The angle units in theirs, which a screen reader reads as one group:
    // "Deg, 1 of 3".
    w.rgDRG = new QGroupBox(client);
    w.rgDRG->setObjectName(QStringLiteral("rgDRG"));
    w.rgDRG->setAccessibleName(QStringLiteral("Angle unit"));
    w.rgDRG->setGeometry(288, 40, 185, 41);

    // The mode controls, in reading order: the window's only focusable
    // controls, so Tab moves among them in that order.
    for (const TSciControl control : kModeControls) {
        const ControlInfo &info = row(control);
        QAbstractButton *button = nullptr;
        QRect place(info.left, info.top, info.width, info.height);
        if (info.kind == ControlKind::CheckBox) {
            button = new QCheckBox(FromStd(info.caption), w.gbIH);
            place.translate(-w.gbIH->pos());
        } else {
            button = new QRadioButton(FromStd(info.caption), w.rgDRG);
            place.translate(-w.rgDRG->pos());
        }
        button->setObjectName(FromStd(info.name));
        button->setGeometry(place);
        button->setToolTip(FromStd(info.hint));
        button->setStyle(ModeControlStyle());
        button->installEventFilter(this);
        Describe(button, button->text());
        if (info.kind == ControlKind::CheckBox) {
            connect(button, &QAbstractButton::clicked, this, [this, control] { Click(control); });
        } else {
            // A unit selected in the window (a click, an arrow key, a screen
            // reader's toggle action) is selected in the core; one the core
            // selected already, as Refresh shows it, is left alone.
            const auto unit = static_cast<TAngleMode>(ModeIndex(control) - ModeIndex(TSciControl::rbDegrees));
            connect(button, &QAbstractButton::toggled, this, [this, control, unit](bool checked) {
                if (checked && FCore.AngleMode() != unit)
                    Click(control);
            });
        }
        w.modes[ModeIndex(control)] = button;
    }
    for (std::size_t i = 0; i + 1 < w.modes.size(); ++i)
        QWidget::setTabOrder(w.modes[i], w.modes[i + 1]);
    w.cbInv = static_cast<QCheckBox *>(w.modes[ModeIndex(TSciControl::cbInv)]);
    w.cbHyp = static_cast<QCheckBox *>(w.modes[ModeIndex(TSciControl::cbHyp)]);
    w.rbDegrees = static_cast<QRadioButton *>(w.modes[ModeIndex(TSciControl::rbDegrees)]);
    w.rbRadians = static_cast<QRadioButton *>(w.modes[ModeIndex(TSciControl::rbRadians)]);
    w.rbGradients = static_cast<QRadioButton *>(w.modes[ModeIndex(TSciControl::rbGradients)]);
    w.rbDegrees->setChecked(true);
    // Black is the window's own caption colour: a control in black keeps no
    // palette of its own (an empty one), so all share the window's palette
    // and, with it, the style's cached pictures of their bevels.
    w.modeBlack = QPalette();
    w.modeBlue = CaptionPalette(QPalette::WindowText, kBlue);

    // Indicators.
    w.pnDisBr = new TextPanel(client, row(TSciControl::pnDisBr), TextPanel::Content::Brackets);
    w.pnDisM = new TextPanel(client, row(TSciControl::pnDisM), TextPanel::Content::Memory);
    for (TextPanel *panel : {w.pnDisBr, w.pnDisM}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setPalette(CaptionPalette(QPalette::WindowText, kAqua));
    }

    // The keys: the 40 of the table, then btnPrev and btnNext.
    for (int i = 0; i < kSciButtonCount; ++i) {
        const auto control = static_cast<TSciControl>(i);
        w.keys[i] = CreateKeyButton(client, kSciControls[i], this, [this, control] { Click(control); });
    }
    w.keys[SciKeyIndex(TSciKey::skPrev)]->hide();
    w.keys[SciKeyIndex(TSciKey::skNext)]->hide();
    w.keyBlack = QPalette(); // black: the window's caption colour, as for the mode controls
    w.keyRed = CaptionPalette(QPalette::ButtonText, kRed, true);
}

void TScientificForm::CreateMenu()
{
    Widgets &w = *FWidgets;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setAccessibleName(QStringLiteral("Main menu"));
    for (int i = SciControlIndex(TSciControl::mnExit); i < kSciControlCount; ++i) {
        const auto control = static_cast<TSciControl>(i);
        QAction *action = AddMenuCommand(bar, kSciMenus, kSciControls[i]);
        connect(action, &QAction::triggered, this, [this, control] { Click(control); });
        if (control == TSciControl::mnScientific)
            w.mnScientific = action;
        if (control == TSciControl::mnQEquation)
            w.mnQEquation = action;
    }
    auto *views = new QActionGroup(this);
    views->setExclusive(true);
    for (QAction *action : {w.mnScientific, w.mnQEquation}) {
        action->setCheckable(true);
        views->addAction(action);
    }
    w.mnScientific->setChecked(true);
}

template <class Work>
void TScientificForm::Handle(Work &&work)
{
    RunThenRefresh(FDialogs, *this, std::forward<Work>(work));
}

void TScientificForm::Click(TSciControl control)
{
    switch (control) {
    case TSciControl::mnExit: mnExitClick(); break;
    case TSciControl::mnStandard: mnStandardClick(); break;
    case TSciControl::mnAbout: mnAboutClick(); break;
    default: Handle([&] { FCore.Click(control); }); break;
    }
}

void TScientificForm::PasteNumber()
{
    Handle([&] {
        const ClipboardText clip = ReadClipboard();
        FCore.PasteNumber(clip.text, clip.ownCopy);
    });
}

void TScientificForm::RecallTapeLine(std::string_view line)
{
    Handle([&] { FCore.RecallTapeLine(line); });
}

void TScientificForm::SetTapeShown(bool shown)
{
    FWidgets->displayMenu->SetTapeShown(shown);
}

void TScientificForm::mnExitClick()
{
    close();
}

void TScientificForm::mnStandardClick()
{
    emit standardRequested();
}

void TScientificForm::mnAboutClick()
{
    Handle([&] { FDialogs.ShowAbout(); });
}

bool TScientificForm::IsModeControl(const QObject *object) const
{
    const auto &modes = FWidgets->modes;
    return object && std::find(modes.begin(), modes.end(), object) != modes.end();
}

// Each typed character reaches the keyboard map once: through the focused
// mode control's filter when one of them holds the focus, otherwise through
// the window's own key event.
bool TScientificForm::FormKeyPress(const QKeyEvent *event)
{
    return TypeKeyPress(*event, kKeyboardRules, [this](char typed) { Handle([&] { FCore.DispatchKeyChar(typed); }); });
}

bool TScientificForm::event(QEvent *event)
{
    return ClaimShortcutOverride(event, kKeyboardRules) || QMainWindow::event(event);
}

bool TScientificForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !IsModeControl(watched))
        return QMainWindow::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const bool typed = FormKeyPress(keyEvent);
    switch (keyEvent->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The control's own keys: Space toggles or selects it, the others
        // move the focus.
        return false;
    case Qt::Key_Escape:
        // Escape has cleared; it also lets go of a control that Space holds
        // down, which then keeps the key. Otherwise the control would pass it
        // on to the window, which would clear a second time.
        return !static_cast<QAbstractButton *>(watched)->isDown();
    default:
        // A character has reached the map; it must not travel on to the
        // window, which would hand it to the map a second time. (Asking
        // which control has the focus is no help: a box shown meanwhile
        // has moved it.)
        return typed || !keyEvent->text().isEmpty() || keyEvent->key() == Qt::Key_Return
               || keyEvent->key() == Qt::Key_Enter;
    }
}

void TScientificForm::keyPressEvent(QKeyEvent *event)
{
    if (!FWidgets->displayMenu->KeyPress(*event) && !FormKeyPress(event))
        QMainWindow::keyPressEvent(event);
}

void TScientificForm::Refresh()
{
    Widgets &w = *FWidgets;
    Mirror &m = w.mirror;
    const ScientificCalculator &core = FCore;

    // A listening screen reader hears what the event changed.
    if (m.textsSet && Announcer::Listening())
        w.announcer->Announce(Announcement(ShownTexts(m), ShownTexts(core), LastKeyTyped(core)));

    auto setText = [](auto *label, std::string &mirrored, const std::string &text, bool force) {
        if (!force && mirrored == text)
            return false;
        mirrored = text;
        // The panels fit the text and tell a listening screen reader; the
        // labels' own name change does that for them.
        if constexpr (std::is_same_v<decltype(label), TextPanel *>)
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
        m.stepFits = false;
    if (setText(w.lbQENav, m.phase, core.PhaseText(), force))
        m.phaseFits = false;

    // A red key's palette is the client area's with a red caption, every role
    // its own: Qt then takes it as it is instead of resolving it against the
    // client area's palette each time a key turns red. Made again, and set
    // again on the red keys, when the client area's palette changes.
    const QPalette &around = w.client->palette();
    if (w.keyRedFrom != around.cacheKey()) {
        w.keyRedFrom = around.cacheKey();
        QPalette red = around;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                red.setBrush(g, r, r == QPalette::ButtonText ? QBrush(kRed) : around.brush(g, r));
            }
        w.keyRed = red;
        for (std::int8_t &shown : m.red)
            if (shown > 0)
                shown = -1;
    }

    for (int i = 0; i < kSciButtonCount; ++i) {
        const std::int8_t enabled = core.ButtonEnabled(static_cast<TSciKey>(i));
        if (m.enabled[i] != enabled) {
            m.enabled[i] = enabled;
            w.keys[i]->setEnabled(enabled);
        }
        const std::int8_t red = core.ButtonRed(static_cast<TSciKey>(i));
        if (m.red[i] != red) {
            m.red[i] = red;
            w.keys[i]->setPalette(red ? w.keyRed : w.keyBlack);
        }
    }

    const std::int8_t quadShown = core.QuadControlsShown();
    if (m.quadShown != quadShown) {
        m.quadShown = quadShown;
        for (QWidget *control : {static_cast<QWidget *>(w.lbQENav), static_cast<QWidget *>(w.lbQEValue),
                                 static_cast<QWidget *>(w.keys[SciKeyIndex(TSciKey::skPrev)]),
                                 static_cast<QWidget *>(w.keys[SciKeyIndex(TSciKey::skNext)])})
            control->setVisible(quadShown);
    }
    // The two labels' width follows their text while they are shown; measured
    // only then, so the scientific view never loads their font.
    if (quadShown) {
        const struct {
            QLabel *label;
            bool &fits;
            LabelWidths &widths;
            const std::string &text;
        } labels[] = {{w.lbQEValue, m.stepFits, m.stepWidths, m.step}, {w.lbQENav, m.phaseFits, m.phaseWidths, m.phase}};
        for (const auto &[label, fits, widths, text] : labels) {
            if (!fits) {
                fits = true;
                label->resize(widths.Width(*label, text), label->height());
            }
        }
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
