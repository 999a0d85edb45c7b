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
#include "ui/windows/windowplace.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vesk {

namespace {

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

// A quadratic-view label whose width follows its text while it is shown.
struct QuadraticLabel {
    QLabel *label = nullptr;
    bool fits = false; // as wide as its text
    LabelWidths widths;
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

ShownPanelTexts ShownTexts(const SciView &view)
{
    return {view.display, view.quadShown ? QuadStepText(view.step) : std::string(), view.memory, view.brackets};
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
    QuadraticLabel lbQENav;
    QuadraticLabel lbQEValue;
    QGroupBox *gbIH = nullptr;
    QGroupBox *rgDRG = nullptr;
    QAction *mnScientific = nullptr;
    QAction *mnQEquation = nullptr;
    QPalette keyBlack, keyRed;   // ButtonText
    qint64 keyRedFrom = 0;        // the cache key of the client area's palette keyRed was made from
    QPalette modeBlack, modeBlue; // WindowText
    std::optional<Announcer> announcer;

    QAbstractButton *Mode(TSciControl control) const { return modes[ModeIndex(control)]; }
};

TScientificForm::TScientificForm(IDialogService &dialogs, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , CalculatorForm(dialogs)
    , FWidgets(std::make_unique<Widgets>())
{
    setObjectName(QStringLiteral("ScientificForm"));
    setWindowTitle(QStringLiteral("VESK Scientific Calculator 2"));
    CreateControls();
    CreateMenu();
    FinishWindow(kScientificPlace, FWidgets->pnDisplay, [this] { emit tapeRequested(); });
    Refresh();
}

TScientificForm::~TScientificForm() = default;

// The controls in the order of the client area's children (which paint in
// that order and which a screen reader reads in that order).
void TScientificForm::CreateControls()
{
    Widgets &w = *FWidgets;
    w.announcer.emplace(this);
    w.client = CreateClientArea(this, kScientificPlace.clientWidth, kScientificPlace.clientHeight,
                                QStringLiteral("Scientific calculator"));
    // The window font: every control that does not set its own uses it. The
    // menu bar keeps the system's menu font.
    w.client->setFont(ArialBold(17));
    setCentralWidget(w.client);
    CreatePanelsAndLabels();
    CreateModeControls();
    CreateIndicatorsAndKeys();
}

void TScientificForm::CreatePanelsAndLabels()
{
    Widgets &w = *FWidgets;
    w.pnDisplay = AddControl(TSciControl::pnDisplay,
                        new TextPanel(w.client, SciControl(TSciControl::pnDisplay), TextPanel::Content::Display));
    w.pnDisplay->setFont(ArialBold(20));
    w.pnDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.pnDisplay->setIndent(4);
    // Black text on the window colour, white.
    w.pnDisplay->setBackgroundRole(QPalette::Base);
    w.pnDisplay->setForegroundRole(QPalette::Text);
    w.pnDisplay->setAutoFillBackground(true);

    for (const TSciControl control : {TSciControl::lbQENav, TSciControl::lbQEValue}) {
        const ControlInfo &info = SciControl(control);
        auto *label = AddControl(control, new QLabel(FromStd(info.caption), w.client));
        label->setObjectName(FromStd(info.name));
        label->setGeometry(info.left, info.top, info.width, info.height);
        label->setTextFormat(Qt::PlainText);
        label->hide();
        (control == TSciControl::lbQENav ? w.lbQENav : w.lbQEValue).label = label;
    }
    w.lbQEValue.label->setFont(ArialBold(21));
    w.lbQEValue.label->setPalette(CaptionPalette(QPalette::WindowText, kBlack, true));
}

void TScientificForm::CreateModeControls()
{
    Widgets &w = *FWidgets;
    // Inv and Hyp in their frame.
    w.gbIH = new QGroupBox(w.client);
    w.gbIH->setObjectName(QStringLiteral("gbIH"));
    w.gbIH->setAccessibleName(QStringLiteral("Inverse and hyperbolic"));
    w.gbIH->setGeometry(8, 40, 113, 41);
    // The angle units in theirs, which a screen reader reads as one group:
    // "Deg, 1 of 3".
    w.rgDRG = new QGroupBox(w.client);
    w.rgDRG->setObjectName(QStringLiteral("rgDRG"));
    w.rgDRG->setAccessibleName(QStringLiteral("Angle unit"));
    w.rgDRG->setGeometry(288, 40, 185, 41);

    // The mode controls, in reading order: the window's only focusable
    // controls, so Tab moves among them in that order.
    for (const TSciControl control : kModeControls)
        w.modes[ModeIndex(control)] = AddControl(control, CreateModeControl(control));
    for (std::size_t i = 0; i + 1 < w.modes.size(); ++i)
        QWidget::setTabOrder(w.modes[i], w.modes[i + 1]);
    w.Mode(TSciControl::rbDegrees)->setChecked(true);
    // Black is the window's own caption colour: a control in black keeps no
    // palette of its own (an empty one), so all share the window's palette
    // and, with it, the style's cached pictures of their bevels.
    w.modeBlack = QPalette();
    w.modeBlue = CaptionPalette(QPalette::WindowText, kBlue);
}

QAbstractButton *TScientificForm::CreateModeControl(TSciControl control)
{
    const Widgets &w = *FWidgets;
    const ControlInfo &info = SciControl(control);
    const bool checkBox = info.kind == ControlKind::CheckBox;
    QGroupBox *frame = checkBox ? w.gbIH : w.rgDRG;
    QAbstractButton *button = nullptr;
    if (checkBox)
        button = new QCheckBox(FromStd(info.caption), frame);
    else
        button = new QRadioButton(FromStd(info.caption), frame);
    button->setObjectName(FromStd(info.name));
    button->setGeometry(QRect(info.left, info.top, info.width, info.height).translated(-frame->pos()));
    button->setToolTip(FromStd(info.hint));
    button->setStyle(ModeControlStyle());
    button->installEventFilter(this);
    Describe(button, button->text());
    if (checkBox) {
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
    return button;
}

void TScientificForm::CreateIndicatorsAndKeys()
{
    Widgets &w = *FWidgets;
    const struct {
        TSciControl control;
        TextPanel::Content meaning;
        TextPanel *Widgets::*panel;
    } indicators[] = {{TSciControl::pnDisBr, TextPanel::Content::Brackets, &Widgets::pnDisBr},
                      {TSciControl::pnDisM, TextPanel::Content::Memory, &Widgets::pnDisM}};
    for (const auto &[control, meaning, panel] : indicators) {
        w.*panel = AddControl(control, new TextPanel(w.client, SciControl(control), meaning));
        (w.*panel)->setAlignment(Qt::AlignCenter);
        (w.*panel)->setPalette(CaptionPalette(QPalette::WindowText, kAqua));
    }

    // The keys: the 40 of the table, then btnPrev and btnNext.
    for (int i = 0; i < kSciButtonCount; ++i) {
        const auto control = static_cast<TSciControl>(i);
        w.keys[i] = AddControl(control,
                               CreateKeyButton(w.client, kSciControls[i], this, [this, control] { Click(control); }));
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
        QAction *action = AddControl(control, AddMenuCommand(bar, kSciMenus, kSciControls[i]));
        connect(action, &QAction::triggered, this, [this, control] { Click(control); });
    }
    w.mnScientific = static_cast<QAction *>(Control(TSciControl::mnScientific));
    w.mnQEquation = static_cast<QAction *>(Control(TSciControl::mnQEquation));
    auto *views = new QActionGroup(this);
    views->setExclusive(true);
    for (QAction *action : {w.mnScientific, w.mnQEquation}) {
        action->setCheckable(true);
        views->addAction(action);
    }
    w.mnScientific->setChecked(true);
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
    if (!FDisplayMenu->KeyPress(*event) && !FormKeyPress(event))
        QMainWindow::keyPressEvent(event);
}

void TScientificForm::Refresh()
{
    SciView view = FCore.View();
    const SciView *shown = FShown ? &*FShown : nullptr;
    if (shown)
        Announce(*shown, view);
    ApplyTexts(shown, view);
    ApplyKeys(shown, view);
    ApplyQuadraticControls(shown, view);
    ApplyEnabledModes(shown, view);
    ApplyModeChecks(shown, view);
    ApplyViewChecks(shown, view);
    FShown = std::move(view);
}

// A listening screen reader hears what the event changed.
void TScientificForm::Announce(const SciView &shown, const SciView &view)
{
    if (Announcer::Listening())
        FWidgets->announcer->Announce(Announcement(ShownTexts(shown), ShownTexts(view), LastKeyTyped(FCore)));
}

void TScientificForm::ApplyTexts(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    // The panels fit the text and tell a listening screen reader; the
    // labels' own name change does that for them.
    const struct {
        TextPanel *panel;
        std::string SciView::*text;
    } panels[] = {{w.pnDisplay, &SciView::display}, {w.pnDisM, &SciView::memory}, {w.pnDisBr, &SciView::brackets}};
    for (const auto &[panel, text] : panels)
        if (!shown || shown->*text != view.*text)
            panel->ShowText(QString::fromStdString(view.*text));
    if (!shown || shown->step != view.step) {
        w.lbQEValue.label->setText(QString::fromStdString(QuadStepText(view.step)));
        w.lbQEValue.fits = false;
    }
    if (!shown || shown->phase != view.phase) {
        w.lbQENav.label->setText(QString::fromStdString(QuadPhaseText(view.phase)));
        w.lbQENav.fits = false;
    }
}

void TScientificForm::ApplyKeys(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    // The keys red before take the new red palette, whether or not they stay red.
    const bool renewed = RenewRedPalette();
    for (int i = 0; i < kSciButtonCount; ++i) {
        if (!shown || shown->enabled[i] != view.enabled[i])
            w.keys[i]->setEnabled(view.enabled[i]);
        if (!shown || shown->red[i] != view.red[i] || (renewed && shown->red[i]))
            w.keys[i]->setPalette(view.red[i] ? w.keyRed : w.keyBlack);
    }
}

// A red key's palette is the client area's with a red caption, every role
// its own: Qt then takes it as it is instead of resolving it against the
// client area's palette each time a key turns red. Made again, to be set
// again on the red keys, when the client area's palette changes; true then.
bool TScientificForm::RenewRedPalette()
{
    Widgets &w = *FWidgets;
    const QPalette &around = w.client->palette();
    if (w.keyRedFrom == around.cacheKey())
        return false;
    w.keyRedFrom = around.cacheKey();
    QPalette red = around;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            red.setBrush(g, r, r == QPalette::ButtonText ? QBrush(kRed) : around.brush(g, r));
        }
    w.keyRed = red;
    return true;
}

void TScientificForm::ApplyQuadraticControls(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    if (!shown || shown->quadShown != view.quadShown) {
        for (QWidget *control : {static_cast<QWidget *>(w.lbQENav.label), static_cast<QWidget *>(w.lbQEValue.label),
                                 static_cast<QWidget *>(w.keys[SciKeyIndex(TSciKey::skPrev)]),
                                 static_cast<QWidget *>(w.keys[SciKeyIndex(TSciKey::skNext)])})
            control->setVisible(view.quadShown);
    }
    // The two labels' width follows their text while they are shown; measured
    // only then, so the scientific view never loads their font.
    if (!view.quadShown)
        return;
    const std::pair<QuadraticLabel &, const std::string &> labels[] = {{w.lbQEValue, QuadStepText(view.step)},
                                                                       {w.lbQENav, QuadPhaseText(view.phase)}};
    for (const auto &[label, text] : labels) {
        if (!label.fits) {
            label.fits = true;
            label.label->resize(label.widths.Width(*label.label, text), label.label->height());
        }
    }
}

void TScientificForm::ApplyEnabledModes(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    if (!shown || shown->bracketPanelEnabled != view.bracketPanelEnabled)
        w.pnDisBr->setEnabled(view.bracketPanelEnabled);
    // Disabling the focused control hands the focus to the window itself.
    if (!shown || shown->modeControlsEnabled != view.modeControlsEnabled)
        for (QAbstractButton *control : w.modes)
            control->setEnabled(view.modeControlsEnabled);
}

// Qt toggles a clicked check box or radio button by itself, so each is
// compared with the widget too; a caption turns blue or black only when the
// core's state changed.
void TScientificForm::ApplyModeChecks(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    const std::pair<TSciControl, bool SciView::*> boxes[] = {{TSciControl::cbInv, &SciView::inv},
                                                             {TSciControl::cbHyp, &SciView::hyp}};
    for (const auto &[control, checked] : boxes) {
        QAbstractButton *box = w.Mode(control);
        const bool changed = !shown || shown->*checked != view.*checked;
        if (!changed && box->isChecked() == view.*checked)
            continue;
        if (changed)
            box->setPalette(view.*checked ? w.modeBlue : w.modeBlack);
        box->setChecked(view.*checked);
    }

    const int angle = static_cast<int>(view.angle);
    const bool changed = !shown || shown->angle != view.angle;
    QAbstractButton *const selected = w.modes[ModeIndex(TSciControl::rbDegrees) + angle];
    if (!changed && selected->isChecked())
        return;
    selected->setChecked(true);
    if (changed)
        for (int i = 0; i < 3; ++i)
            w.modes[ModeIndex(TSciControl::rbDegrees) + i]->setPalette(i == angle ? w.modeBlue : w.modeBlack);
}

void TScientificForm::ApplyViewChecks(const SciView *shown, const SciView &view)
{
    Widgets &w = *FWidgets;
    const bool scientific = view.scientificChecked;
    const bool qequation = view.qequationChecked;
    if (shown && shown->scientificChecked == scientific && shown->qequationChecked == qequation
        && w.mnScientific->isChecked() == scientific && w.mnQEquation->isChecked() == qequation)
        return;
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

} // namespace vesk
