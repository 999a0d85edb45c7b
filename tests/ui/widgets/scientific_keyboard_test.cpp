// The scientific window's keyboard: menu shortcuts before typed characters,
// every character of the keyboard map reaching the core exactly once from the
// window or a focused mode control, and the focus rules.
#include "ui/windows/scientificform.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/scientific_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace vesk {
namespace {

using testing::Find;
using testing::PressKey;
using testing::TypeChar;

using testing::kRed;
using testing::kBlue;

bool Red(const QWidget *key)
{
    return key->palette().color(QPalette::Active, QPalette::ButtonText) == kRed;
}

// A freshly started, active scientific window whose core has been fed a
// prefix of characters directly (not through the keyboard).
struct Window {
    explicit Window(const char *prefix = "")
    {
        for (const char *c = prefix; *c; ++c)
            form.Core().DispatchKeyChar(*c);
        form.Refresh();
        active = testing::Activate(&form);
    }
    QWidget *W(const char *name) { return Find<QWidget>(&form, name); }
    QString Display() { return Find<QLabel>(&form, "pnDisplay")->text(); }
    const ScientificCalculator &Core() { return form.Core(); }

    RecordingDialogService dialogs;
    TScientificForm form{dialogs};
    bool active = false;
};

// Everything of the core that a typed character can change.
struct Observed {
    std::string display, memory, brackets, step, phase;
    bool inv, hyp, scientific, qequation;
    TAngleMode angle;
    TSciKey highlight, lastKey, pending;
    Extended memoryValue, operand;
    std::size_t boxes;
    bool operator==(const Observed &) const = default;
};

Observed Observe(const ScientificCalculator &core, const RecordingDialogService &dialogs)
{
    return {core.DisplayText(), core.MemoryText(), core.BracketText(), core.StepText(), core.PhaseText(),
            core.InvChecked(), core.HypChecked(), core.ScientificViewChecked(), core.QEquationViewChecked(),
            core.AngleMode(), core.HighlightKey(), core.LastKey(), core.PendingOp(), core.Memory(),
            core.Operand(), dialogs.boxes.size()};
}

std::ostream &operator<<(std::ostream &out, const Observed &o)
{
    return out << "display '" << o.display << "' memory '" << o.memory << "' brackets '" << o.brackets
               << "' step '" << o.step << "' inv " << o.inv << " hyp " << o.hyp << " angle " << int(o.angle)
               << " view " << o.scientific << o.qequation << " highlight " << int(o.highlight) << " last "
               << int(o.lastKey) << " pending " << int(o.pending) << " boxes " << o.boxes;
}

// The T, C and Q keys alone run their menu commands and type nothing, with or
// without Caps Lock; with Shift they type their capital, which the map
// handles ("T" tangent, "C" memory store, "Q" nothing); Shift with Caps Lock
// on types the small letter. The display shows 45 before each key.
TEST(ScientificKeyboard, MenuShortcutsComeBeforeTypedCharacters)
{
    struct Row {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        std::function<void(Window &, int standardRequests)> check;
    };
    const Row rows[] = {
        {"T alone: View > Standard", Qt::Key_T, Qt::NoModifier, "t",
         [](Window &w, int standard) {
             EXPECT_EQ(standard, 1);
             EXPECT_EQ(w.Display(), "45");
             EXPECT_TRUE(Red(w.W("btn5")));
         }},
        {"T with Caps Lock: View > Standard", Qt::Key_T, Qt::NoModifier, "T",
         [](Window &w, int standard) {
             EXPECT_EQ(standard, 1);
             EXPECT_EQ(w.Display(), "45");
         }},
        {"Shift+T types T: tangent", Qt::Key_T, Qt::ShiftModifier, "T",
         [](Window &w, int standard) {
             EXPECT_EQ(standard, 0);
             EXPECT_EQ(w.Display(), "1");
             EXPECT_TRUE(Red(w.W("btnTan")));
         }},
        {"C alone: View > Scientific", Qt::Key_C, Qt::NoModifier, "c",
         [](Window &w, int) {
             EXPECT_EQ(w.Display(), "");
             EXPECT_EQ(w.Core().HighlightKey(), TSciKey::skNone);
             EXPECT_FALSE(Red(w.W("btn5")));
             EXPECT_EQ(w.Core().MemoryText(), "");
             EXPECT_EQ(w.Core().PendingOp(), TSciKey::skAdd) << "the pending calculation stays";
         }},
        {"C with Caps Lock: View > Scientific", Qt::Key_C, Qt::NoModifier, "C",
         [](Window &w, int) {
             EXPECT_EQ(w.Display(), "");
             EXPECT_EQ(w.Core().MemoryText(), "");
             EXPECT_EQ(w.Core().HighlightKey(), TSciKey::skNone);
         }},
        {"Shift+C types C: memory store", Qt::Key_C, Qt::ShiftModifier, "C",
         [](Window &w, int) {
             EXPECT_EQ(w.Display(), "45");
             EXPECT_NE(Find<QLabel>(&w.form, "pnDisM")->text(), "");
             EXPECT_EQ(w.Core().Memory(), 45);
             EXPECT_TRUE(Red(w.W("btnMS")));
         }},
        {"Shift+C with Caps Lock types c: clear", Qt::Key_C, Qt::ShiftModifier, "c",
         [](Window &w, int) {
             EXPECT_EQ(w.Display(), "");
             EXPECT_EQ(w.Core().MemoryText(), "");
             EXPECT_EQ(w.Core().PendingOp(), TSciKey::skNone);
             EXPECT_TRUE(Red(w.W("btnClear")));
         }},
        {"Q alone: View > Quadratic Equation", Qt::Key_Q, Qt::NoModifier, "q",
         [](Window &w, int) {
             EXPECT_TRUE(w.Core().QEquationViewChecked());
             EXPECT_FALSE(w.W("lbQENav")->isHidden());
             EXPECT_EQ(w.Display(), "");
         }},
        {"Q with Caps Lock: View > Quadratic Equation", Qt::Key_Q, Qt::NoModifier, "Q",
         [](Window &w, int) { EXPECT_TRUE(w.Core().QEquationViewChecked()); }},
        {"Shift+Q types Q: no entry", Qt::Key_Q, Qt::ShiftModifier, "Q",
         [](Window &w, int) {
             EXPECT_TRUE(w.Core().ScientificViewChecked());
             EXPECT_EQ(w.Display(), "45");
             EXPECT_EQ(w.Core().HighlightKey(), TSciKey::sk5);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Window w("1+45"); // tan 45 degrees is 1
        ASSERT_TRUE(w.active);
        QSignalSpy standard(&w.form, &TScientificForm::standardRequested);
        PressKey(&w.form, row.key, row.modifiers, QString::fromLatin1(row.text));
        row.check(w, standard.count());
        EXPECT_TRUE(w.dialogs.boxes.empty());
    }
}

TEST(ScientificKeyboard, CtrlEClosesTheWindowAndCtrlAShowsAbout)
{
    Window w("12+");
    ASSERT_TRUE(w.active);
    PressKey(&w.form, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ASSERT_EQ(w.dialogs.boxes.size(), 1u);
    EXPECT_EQ(w.dialogs.boxes[0], (RecordedBox{"About", ""}));
    EXPECT_EQ(w.Display(), "12");
    PressKey(&w.form, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    EXPECT_FALSE(w.form.isVisible());
}

// Each character of the keyboard map, typed as a person types it, has the
// effect of its operation run once on a core in the same state; so have the
// keyboard's Backspace, Escape and Delete keys and "=" (as "b", "c", Enter). The same
// holds with the window itself, Inv or Rad holding the focus.
TEST(ScientificKeyboard, EveryCharacterOfTheMapReachesItsOperationOnce)
{
    using Core = ScientificCalculator;
    struct Row {
        char typed;
        const char *prefix;
        std::function<void(Core &)> operation; // empty: the character does nothing
    };
    auto digit = [](int d) { return [d](Core &c) { c.btnDigitClick(d); }; };
    const Row rows[] = {
        {'b', "95", &Core::btnBackSpaceClick}, {'c', "9+", &Core::btnClearClick},
        {'S', "9", &Core::btnSqrtClick}, {'P', "50*8", &Core::btnPercentClick},
        {'R', "8", &Core::btn1DivXClick}, {'1', "", digit(1)}, {'2', "", digit(2)}, {'3', "", digit(3)},
        {'4', "", digit(4)}, {'5', "", digit(5)}, {'6', "", digit(6)}, {'7', "", digit(7)},
        {'8', "", digit(8)}, {'9', "", digit(9)}, {'0', "7", digit(0)}, {'s', "9", &Core::btnChgSignClick},
        {',', "9", &Core::btnComaClick}, {'.', "9", &Core::btnComaClick}, {'+', "9", &Core::btnAddClick},
        {'-', "9", &Core::btnSubtractClick}, {'*', "9", &Core::btnMultiplyClick},
        {'/', "9", &Core::btnDivideClick}, {'\r', "9+1", &Core::btnEqualClick},
        {'Z', "9C", &Core::btnMCClick}, {'X', "9Cc", &Core::btnMRClick}, {'C', "9", &Core::btnMSClick},
        {'V', "9", &Core::btnMPlusClick}, {'e', "", &Core::btnEClick}, {'x', "2", &Core::btnEXClick},
        {'I', "30", &Core::btnSinClick}, {'O', "60", &Core::btnCosClick}, {'T', "45", &Core::btnTanClick},
        {'p', "", &Core::btnPiClick}, {'(', "2*", &Core::btnLBracketClick},
        {')', "2*(3+4", &Core::btnRBracketClick}, {'y', "2", &Core::btnXYClick}, {'#', "3", &Core::btnX3Click},
        {'@', "3", &Core::btnX2Click}, {'N', "9", &Core::btnLnClick}, {'G', "100", &Core::btnLgClick},
        {'!', "5", &Core::btnNFactClick}, {'d', "r", &Core::rbDegreesClick}, {'r', "", &Core::rbRadiansClick},
        {'g', "", &Core::rbGradientsClick}, {'i', "", &Core::cbInvClick}, {'h', "", &Core::cbHypClick},
        {'m', "9", &Core::btnNextClick}, {'n', "9m", &Core::btnPrevClick},
        // The keyboard's Backspace, Escape and Delete keys, and "=", do what
        // "b", "c" and Enter do.
        {'\b', "95", &Core::btnBackSpaceClick}, {'\x1b', "9+", &Core::btnClearClick},
        {'\x7f', "9+", &Core::btnClearClick}, {'=', "9+1", &Core::btnEqualClick},
        // Characters without an entry.
        {'Q', "9", {}}, {'a', "9", {}}, {' ', "9", {}}, {'E', "9", {}},
    };
    const char *focusHolders[] = {nullptr, "cbInv", "rbRadians"};
    for (const char *holder : focusHolders) {
        for (const Row &row : rows) {
            if (holder && row.typed == ' ')
                continue; // Space is the focused control's own key
            SCOPED_TRACE(std::string("typed '") + (row.typed == '\r' ? std::string("Enter") : std::string(1, row.typed))
                         + "', focus on " + (holder ? holder : "the window"));
            // The focused control must not change the state by itself, so a
            // prefix that selects Rad keeps Rad as the holder's initial state.
            Window w(row.prefix);
            ASSERT_TRUE(w.active);
            if (holder) {
                w.W(holder)->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), w.W(holder));
            } else {
                w.form.setFocus();
                ASSERT_TRUE(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == &w.form);
            }
            RecordingDialogService refDialogs;
            Core reference(refDialogs);
            for (const char *c = row.prefix; *c; ++c)
                reference.DispatchKeyChar(*c);
            if (row.operation)
                row.operation(reference);

            TypeChar(&w.form, row.typed);
            EXPECT_EQ(Observe(w.Core(), w.dialogs), Observe(reference, refDialogs));
            EXPECT_EQ(w.Display().toStdString(), w.Core().DisplayText());
        }
    }
}

// Space on a focused check box toggles it through the core, once.
TEST(ScientificKeyboard, SpaceOnAFocusedCheckBoxTogglesItThroughTheCore)
{
    Window w;
    ASSERT_TRUE(w.active);
    auto *inv = Find<QCheckBox>(&w.form, "cbInv");
    inv->setFocus();
    PressKey(&w.form, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(w.Core().InvChecked());
    EXPECT_TRUE(inv->isChecked());
    EXPECT_EQ(inv->palette().color(QPalette::Active, QPalette::WindowText), kBlue);
    PressKey(&w.form, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_FALSE(w.Core().InvChecked());
    EXPECT_FALSE(inv->isChecked());
}

// Only the five mode controls take the focus; keys never do, not even when
// clicked; disabling the focused control on entering the quadratic view hands
// the focus to the window, which keeps typing working.
TEST(ScientificKeyboard, OnlyTheModeControlsTakeTheFocus)
{
    Window w;
    ASSERT_TRUE(w.active);
    const QSet<QString> focusable = {"cbInv", "cbHyp", "rbDegrees", "rbRadians", "rbGradients"};
    EXPECT_EQ(w.form.menuBar()->focusPolicy(), Qt::NoFocus);
    for (QWidget *child : w.form.centralWidget()->findChildren<QWidget *>()) {
        const bool takesFocus = child->focusPolicy() != Qt::NoFocus;
        EXPECT_EQ(takesFocus, focusable.contains(child->objectName())) << child->objectName().toStdString();
    }
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus == &w.form || focusable.contains(focus->objectName()));

    w.W("rbRadians")->setFocus();
    QTest::mouseClick(w.W("btn7"), Qt::LeftButton);
    QTest::mouseClick(w.W("btnAdd"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.W("rbRadians"));
    EXPECT_EQ(w.Display(), "7");

    PressKey(&w.form, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    ASSERT_TRUE(w.Core().QEquationViewChecked());
    focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus == &w.form) << (focus ? focus->objectName().toStdString() : "");
    TypeChar(&w.form, '5');
    TypeChar(&w.form, 'd');
    EXPECT_EQ(w.Display(), "5");
    EXPECT_EQ(w.Core().AngleMode(), TAngleMode::amDegrees) << "d works while the radio buttons are disabled";
    TypeChar(&w.form, 'r');
    EXPECT_EQ(w.Core().AngleMode(), TAngleMode::amRadians);
    EXPECT_TRUE(Find<QRadioButton>(&w.form, "rbRadians")->isChecked());
    EXPECT_FALSE(w.W("rbRadians")->isEnabled());
}

} // namespace
} // namespace vesk
