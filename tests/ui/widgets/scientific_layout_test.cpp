// The scientific window as designed: every control's place, size, caption,
// hint, font and colour, the menu, and what each view enables and shows.
#include "ui/windows/scientificform.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/scientific_support.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vesk {
namespace {

using testing::Find;

using testing::kRed;
using testing::kBlue;
using testing::kAqua;
using testing::kBlack;

// One designed control: left and top are relative to the widget named in parent, and a width of -1
// means the width is checked against the widget's size hint instead of a fixed number.
struct ControlRow {
    const char *name;
    const char *parent; // the control's parent: the client area or a frame
    int left, top, width, height; // width -1: follows the text
    const char *caption;
    const char *hint;
};

// Transcribed from the window's design, independently of the key table.
const ControlRow kControls[] = {
    {"pnDisplay", "ClientArea", 184, 8, 289, 33, "",
     "Displays each number as you enter it and also the result of your calculation. "},
    {"lbQENav", "ClientArea", 24, 16, -1, 19, "Input Value", ""},
    {"lbQEValue", "ClientArea", 145, 16, -1, 24, "A:", ""},
    {"gbIH", "ClientArea", 8, 40, 113, 41, "", ""},
    {"cbInv", "gbIH", 8, 16, 41, 20, "Inv",
     "Sets the inverse function for sin, cos, tan, x^y, x^3, x^2, ln, lg. (Keyboard = i)"},
    {"cbHyp", "gbIH", 56, 16, 49, 20, "Hyp", "Sets the hyperbolic function for sin, cos, tan. (Keyboard = h)"},
    {"btnPrev", "ClientArea", 144, 48, 57, 33, "<<", "Previous. (Keyboard = n)"},
    {"btnNext", "ClientArea", 216, 48, 57, 33, ">>", "Next. (Keyboard = m)"},
    {"rgDRG", "ClientArea", 288, 40, 185, 41, "", ""},
    {"rbDegrees", "rgDRG", 8, 16, 49, 20, "Deg", "Sets degrees mode. (Keyboard = d)"},
    {"rbRadians", "rgDRG", 64, 16, 49, 20, "Rad", "Sets radians mode. (Keyboard = r)"},
    {"rbGradients", "rgDRG", 120, 16, 57, 20, "Grad", "Sets gradients mode. (Keyboard = g)"},
    {"btnE", "ClientArea", 8, 88, 41, 33, "e", "Displays the value of e (2,718..). (Keyboard = e)"},
    {"btnPi", "ClientArea", 56, 88, 41, 33, "Pi", "Displays the value of pi (3,1415..). (Keyboard = p)"},
    {"pnDisBr", "ClientArea", 104, 88, 41, 33, "", "Shows the number of left brackets."},
    {"pnDisM", "ClientArea", 168, 88, 49, 33, "", "Displays an M whenever a number is stored in memory. "},
    {"btnBackSpace", "ClientArea", 272, 88, 105, 33, "BackSpace",
     "Deletes the last digit of the displayed number. (Keyboard =  b)"},
    {"btnClear", "ClientArea", 384, 88, 89, 33, "Clear", "Clears all. Now you can begin again. (Keyboard = c)"},
    {"btnEX", "ClientArea", 8, 128, 41, 33, "e^x", "Raises e to the x-th power. (Keyboard = x)"},
    {"btnLBracket", "ClientArea", 56, 128, 41, 33, "(", "Left bracket. (Keyboard = ( )"},
    {"btnRBracket", "ClientArea", 104, 128, 41, 33, ")", "Right bracket. (Keyboard = ) )"},
    {"btnMC", "ClientArea", 168, 128, 49, 33, "MC", "Clears any number stored in memory. (Keyboard = Z)"},
    {"btn7", "ClientArea", 240, 128, 41, 33, "7", "Enters this digit in calculator display. (Keyboard = 7)"},
    {"btn8", "ClientArea", 288, 128, 41, 33, "8", "Enters this digit in calculator display. (Keyboard = 8)"},
    {"btn9", "ClientArea", 336, 128, 41, 33, "9", "Enters this digit in calculator display. (Keyboard = 9)"},
    {"btnDivide", "ClientArea", 384, 128, 41, 33, "/", "Devides. (Keyboard = /)"},
    {"btnSqrt", "ClientArea", 432, 128, 41, 33, "",
     "Calculates the square root of the displayed number. (Keyboard = S)"},
    {"btnSin", "ClientArea", 8, 168, 41, 33, "sin", "Calculates the sine of the displayed number. (Keyboard = I)"},
    {"btnXY", "ClientArea", 56, 168, 41, 33, "x^y", "Computes x raised to the y-th power. (Keyboard = y)"},
    {"btnLn", "ClientArea", 104, 168, 41, 33, "Ln", "Calculates natural (base e) logarithm. (Keyboard = N)"},
    {"btnMR", "ClientArea", 168, 168, 49, 33, "MR",
     "Recalls the number stored in memory. The number remains in memory. (Keyboard = X)"},
    {"btn4", "ClientArea", 240, 168, 41, 33, "4", "Enters this digit in calculator display. (Keyboard = 4)"},
    {"btn5", "ClientArea", 288, 168, 41, 33, "5", "Enters this digit in calculator display. (Keyboard = 5)"},
    {"btn6", "ClientArea", 336, 168, 41, 33, "6", "Enters this digit in calculator display. (Keyboard = 6)"},
    {"btnMultiply", "ClientArea", 384, 168, 41, 33, "X", "Multiplies. (Keyboard = *)"},
    {"btnPercent", "ClientArea", 432, 168, 41, 33, "%",
     "Displays the result of multiplication as a percentage. (Keyboard = P)"},
    {"btnCos", "ClientArea", 8, 208, 41, 33, "cos", "Calculates the cosine of the displayed number. (Keyboard = O)"},
    {"btnX3", "ClientArea", 56, 208, 41, 33, "x^3", "Cubes the displayed number. (Keyboard = #)"},
    {"btnLg", "ClientArea", 104, 208, 41, 33, "Lg", "Calculates the common (base 10) logarithm. (Keyboard = G)"},
    {"btnMS", "ClientArea", 168, 208, 49, 33, "MS", "Stores the displayed number in memory. (Keyboard = C)"},
    {"btn1", "ClientArea", 240, 208, 41, 33, "1", "Enters this digit in calculator display. (Keyboard = 1)"},
    {"btn2", "ClientArea", 288, 208, 41, 33, "2", "Enters this digit in calculator display. (Keyboard = 2)"},
    {"btn3", "ClientArea", 336, 208, 41, 33, "3", "Enters this digit in calculator display. (Keyboard = 3)"},
    {"btnSubtract", "ClientArea", 384, 208, 41, 33, "-", "Subtracts. (Keyboard = -)"},
    {"btn1DivX", "ClientArea", 432, 208, 41, 33, "1/x",
     "Calculates the reciprocal of the displayed number. (Keyboard = R)"},
    {"btnTan", "ClientArea", 8, 248, 41, 33, "tan", "Calculates the tangent of the displayed number. (Keyboard = T)"},
    {"btnX2", "ClientArea", 56, 248, 41, 33, "x^2", "Squares the displayed number. (Keyboard = @)"},
    {"btnNFact", "ClientArea", 104, 248, 41, 33, "n!",
     "Calculates the factorial of the displayed number. (Keyboard = !)"},
    {"btnMPlus", "ClientArea", 168, 248, 49, 33, "M+",
     "Adds the displayed number to any number already in memory. (Keyboard = V)"},
    {"btn0", "ClientArea", 240, 248, 41, 33, "0", "Enters this digit in calculator display. (Keyboard = 0)"},
    {"btnChgSign", "ClientArea", 288, 248, 41, 33, "+/-", "Changes the sign of the displayed number. (Keyboard = s)"},
    {"btnComa", "ClientArea", 336, 248, 41, 33, ",", "Inserts a decimal point. (Keyboard = , or .)"},
    {"btnAdd", "ClientArea", 384, 248, 41, 33, "+", "Adds.  (Keyboard = +)"},
    {"btnEqual", "ClientArea", 432, 248, 41, 33, "=",
     "Performs any operation on the previous two numbers. (Keyboard = ENTER)"},
};

// Picks the caption by widget kind: any QAbstractButton (push, check or radio) gives its text, a
// QLabel its text and a QGroupBox its title. Any other widget yields an empty string, so table
// rows with an empty caption pass for widgets of any other kind.
QString TextOf(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return {};
}

// Each test builds a fresh form. The dialog service is declared first because the form takes it in
// its constructor, and members are destroyed in reverse order, so the service outlives the form.
class ScientificLayout : public ::testing::Test {
protected:
    RecordingDialogService dialogs;
    TScientificForm form{dialogs};

    // Looks up a child of the form by object name; the lookup is shared with the other widget
    // tests through Find.
    QWidget *W(const char *name) { return Find<QWidget>(&form, name); }
    QAction *A(const char *name) { return Find<QAction>(&form, name); }
};

// Checks the window's name, title, screen position and fixed client size, and that it has only
// minimize, close and system-menu buttons.
TEST_F(ScientificLayout, WindowIsFixedAtItsDesignedPlaceWithoutMaximizeButton)
{
    EXPECT_EQ(form.objectName(), "ScientificForm");
    EXPECT_EQ(form.windowTitle(), "VESK Scientific Calculator 2");
    ASSERT_TRUE(testing::Activate(&form));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(270, 245));
    ASSERT_NE(form.centralWidget(), nullptr);
    EXPECT_EQ(form.centralWidget()->size(), QSize(480, 288));
    // Equal minimum and maximum sizes are what makes the window fixed; the streamed message is
    // printed only when the check fails.
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the window can be resized";
    EXPECT_EQ(form.size().width(), 480);
    // The client area must start at or below the menu bar's height, so no control hides under the
    // menu.
    EXPECT_GE(form.centralWidget()->y(), form.menuBar()->height()) << "the menu bar covers the client area";
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
}

// Walks the design table against the live widgets, then checks that the client area holds no push
// button outside the table.
TEST_F(ScientificLayout, EveryControlHasItsPlaceCaptionAndHint)
{
    std::set<QString> named;
    for (const ControlRow &row : kControls) {
        // Every failure inside the loop carries the row's name, so a wrong coordinate can be
        // traced to its control.
        SCOPED_TRACE(row.name);
        named.insert(QString::fromLatin1(row.name));
        QWidget *widget = W(row.name);
        // A name the form lacks is skipped here, but it is still added to the named set before the
        // skip.
        if (!widget)
            continue;
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(widget->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(widget->height(), row.height);
        // For example, btn7 has width 41 and is compared directly. lbQENav has width -1 and starts
        // hidden, so only its place, height, caption and hint are checked at start; its width is
        // checked once it is shown.
        if (row.width >= 0) {
            EXPECT_EQ(widget->width(), row.width);
        } else if (!widget->isHidden()) {
            EXPECT_EQ(widget->width(), widget->sizeHint().width()) << "the width follows the text";
        }
        EXPECT_EQ(TextOf(widget), QString::fromLatin1(row.caption));
        // The hint is compared exactly, trailing spaces included, as with pnDisplay's and pnDisM's
        // hints.
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(row.hint));
    }
    // Nothing beyond the designed keys: 40 table keys and the two quadratic ones.
    const auto keys = form.centralWidget()->findChildren<QPushButton *>();
    EXPECT_EQ(keys.size(), 42);
    for (QPushButton *key : keys)
        EXPECT_TRUE(named.count(key->objectName())) << key->objectName().toStdString();
}

// Every table control is checked for bold Arial set in pixels, not points.
TEST_F(ScientificLayout, FontsAreArialBoldAtTheirPixelHeights)
{
    // ASSERT_NE inside the lambda returns only from the lambda, so a missing widget fails that one
    // control and the loop goes on.
    auto expectFont = [](QWidget *widget, int pixels) {
        ASSERT_NE(widget, nullptr);
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_EQ(widget->font().family(), "Arial");
        EXPECT_TRUE(widget->font().bold());
        EXPECT_EQ(widget->font().pixelSize(), pixels);
    };
    for (const ControlRow &row : kControls) {
        const std::string name = row.name;
        // The display panel uses 20 pixels and the quadratic step label 21 pixels; every other
        // control, lbQENav included, uses 17 pixels.
        const int pixels = name == "pnDisplay" ? 20 : name == "lbQEValue" ? 21 : 17;
        expectFont(W(row.name), pixels);
    }
}

// Measures each caption with the control's own font so that no caption is clipped at the designed
// sizes.
TEST_F(ScientificLayout, CaptionsFitTheirControls)
{
    for (const ControlRow &row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget *widget = W(row.name);
        // Only check boxes and radio buttons take this branch; push buttons fall to the next
        // branch, and labels, panels and group boxes are not measured.
        if (auto *check = qobject_cast<QAbstractButton *>(widget); check && !qobject_cast<QPushButton *>(widget)) {
            // The caption's room: from the indicator's gap to the right edge.
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            const bool radio = qobject_cast<QRadioButton *>(check) != nullptr;
            // The style reports the rectangle left for the caption after the indicator and its
            // gap, so the measured room follows the running style rather than a fixed indicator
            // width.
            const QRect room = check->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, check);
            EXPECT_LE(check->fontMetrics().horizontalAdvance(check->text()), room.width()) << "caption clipped";
            // The caption's room must also end inside the control's own width; otherwise the style
            // would draw past the widget's edge.
            EXPECT_LE(room.right(), check->width() - 1);
        } else if (auto *key = qobject_cast<QPushButton *>(widget)) {
            const int text = key->fontMetrics().horizontalAdvance(key->text());
            // A key needs at least 6 pixels beyond its caption. For example, a 41-pixel key such
            // as btnXY fits a caption up to 35 pixels wide.
            EXPECT_LE(text + 6, key->width()) << "caption touches the key's border";
        }
    }
    QLabel *step = Find<QLabel>(&form, "lbQEValue");
    // lbQEValue is measured separately because its width follows its text; only its fixed height
    // of 24 must hold a full line of its 21-pixel font.
    EXPECT_LE(step->fontMetrics().height(), step->height());
}

// Checks start-up colours: black key captions, a blue caption on the selected angle unit, aqua
// status panels and a white, right-aligned display.
TEST_F(ScientificLayout, ColoursAtStart)
{
    const auto active = QPalette::Active;
    // Walks the first kSciKeyCount entries of kSciControls; each entry's name is turned into a
    // std::string so its text can be passed to W.
    for (int i = 0; i < kSciKeyCount; ++i) {
        QWidget *key = W(std::string(kSciControls[i].name).c_str());
        EXPECT_EQ(key->palette().color(active, QPalette::ButtonText), kBlack) << key->objectName().toStdString();
    }
    EXPECT_EQ(W("btnPrev")->palette().color(active, QPalette::ButtonText), kBlack);
    EXPECT_EQ(W("btnNext")->palette().color(active, QPalette::ButtonText), kBlack);
    // Degrees is the selected unit at start, and the selected radio button's caption is blue while
    // the unselected ones stay black.
    EXPECT_EQ(W("rbDegrees")->palette().color(active, QPalette::WindowText), kBlue);
    for (const char *name : {"rbRadians", "rbGradients", "cbInv", "cbHyp"})
        EXPECT_EQ(W(name)->palette().color(active, QPalette::WindowText), kBlack) << name;
    EXPECT_EQ(W("pnDisBr")->palette().color(active, QPalette::WindowText), kAqua);
    EXPECT_EQ(W("pnDisM")->palette().color(active, QPalette::WindowText), kAqua);
    QWidget *display = W("pnDisplay");
    EXPECT_EQ(display->palette().color(active, display->backgroundRole()), QColor(255, 255, 255));
    // Without autoFillBackground the white Window colour in the palette would not be painted
    // behind the display.
    EXPECT_TRUE(display->autoFillBackground());
    EXPECT_EQ(display->palette().color(active, display->foregroundRole()), kBlack);
    EXPECT_EQ(W("lbQEValue")->palette().color(active, QPalette::WindowText), kBlack);
    // The three panels are looked up as QLabel, so their alignment and frame can be read. Only the
    // horizontal bits are compared, which leaves vertical alignment free.
    EXPECT_EQ(Find<QLabel>(&form, "pnDisplay")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (const char *name : {"pnDisBr", "pnDisM"})
        EXPECT_EQ(Find<QLabel>(&form, name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << name;
    for (const char *name : {"pnDisplay", "pnDisBr", "pnDisM"})
        EXPECT_NE(Find<QLabel>(&form, name)->frameShape(), QFrame::NoFrame) << name;
}

// At start, degrees is selected, Inv and Hyp are clear and all three panels are empty.
TEST_F(ScientificLayout, StateAtStart)
{
    EXPECT_TRUE(Find<QRadioButton>(&form, "rbDegrees")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&form, "rbRadians")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&form, "rbGradients")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&form, "cbInv")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&form, "cbHyp")->isChecked());
    for (const char *name : {"pnDisplay", "pnDisBr", "pnDisM"})
        EXPECT_EQ(Find<QLabel>(&form, name)->text(), "") << name;
}

// Checks the three menus by caption and object name, then each item's caption, shortcut and check
// state, in menu order.
TEST_F(ScientificLayout, MenuCaptionsShortcutsAndRadioItems)
{
    const auto menus = form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&View");
    EXPECT_EQ(menus[2]->text(), "&Help");
    EXPECT_EQ(menus[0]->menu()->objectName(), "mnFile");
    EXPECT_EQ(menus[1]->menu()->objectName(), "mnView");
    EXPECT_EQ(menus[2]->menu()->objectName(), "mnHelp");

    // One menu item as designed; menu is an index into the menu bar's actions, so 0 is File, 1 is
    // View and 2 is Help.
    struct Item {
        int menu;
        const char *name, *caption;
        QKeySequence shortcut;
        bool checkable, checked;
    };
    const Item items[] = {
        {0, "mnExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_E), false, false},
        {1, "mnStandard", "S&tandard", QKeySequence(Qt::Key_T), false, false},
        {1, "mnScientific", "&Scientific", QKeySequence(Qt::Key_C), true, true},
        {1, "mnQEquation", "Quadratic Equation", QKeySequence(Qt::Key_Q), true, false},
        {2, "mnAbout", "&About", QKeySequence(Qt::CTRL | Qt::Key_A), false, false},
    };
    // There is one running position per menu, and it advances once per item. Items must therefore
    // be listed in the same order as the menu's actions, with no other action between them.
    int index[3] = {0, 0, 0};
    for (const Item &item : items) {
        SCOPED_TRACE(item.name);
        const auto actions = menus[item.menu]->menu()->actions();
        // This stops a menu with fewer actions than listed items before it can be indexed out of
        // range.
        ASSERT_LT(index[item.menu], actions.size());
        QAction *action = actions[index[item.menu]++];
        EXPECT_EQ(action->objectName(), item.name);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.shortcut);
        EXPECT_EQ(action->isCheckable(), item.checkable);
        EXPECT_EQ(action->isChecked(), item.checked);
    }
    // mnScientific and mnQEquation share one exclusive group, so checking one view unchecks the
    // other.
    QActionGroup *group = A("mnScientific")->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(A("mnQEquation")->actionGroup(), group);
    EXPECT_TRUE(group->isExclusive());
}

// What each view shows and enables (the mouse's reach), at start and after
// each switch; the keyboard reaches every key in both views.
TEST_F(ScientificLayout, EnabledAndShownControlsInEachView)
{
    // These controls are disabled in the quadratic view. btnPrev is added separately below because
    // it is also disabled there; every other table control stays enabled.
    const std::set<std::string> offInQuadratic = {
        "btnSqrt", "btnPercent", "btn1DivX", "btnAdd", "btnSubtract", "btnMultiply", "btnDivide", "btnEqual",
        "btnE", "btnEX", "btnSin", "btnCos", "btnTan", "btnPi", "btnLBracket", "btnRBracket", "btnXY", "btnX3",
        "btnX2", "btnLn", "btnLg", "btnNFact", "pnDisBr", "rbDegrees", "rbRadians", "rbGradients", "cbInv",
        "cbHyp"};
    const char *quadControls[] = {"lbQENav", "lbQEValue", "btnPrev", "btnNext"};

    // In the scientific view, every table control except btnPrev is enabled, the four quadratic
    // controls are hidden and only the Scientific item is checked.
    auto expectScientificView = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const ControlRow &row : kControls) {
            const std::string name = row.name;
            if (name == "btnPrev")
                continue; // hidden; its enabled state is left as it was
            EXPECT_TRUE(W(row.name)->isEnabled()) << name;
        }
        for (const char *name : quadControls)
            EXPECT_TRUE(W(name)->isHidden()) << name;
        EXPECT_TRUE(A("mnScientific")->isChecked());
        EXPECT_FALSE(A("mnQEquation")->isChecked());
    };

    expectScientificView("at start");

    // trigger() runs the action as if chosen from the menu, which switches the form to the
    // quadratic view.
    A("mnQEquation")->trigger();
    for (const ControlRow &row : kControls) {
        const std::string name = row.name;
        // For example, btn5 is neither btnPrev nor in the set, so it must be enabled, while
        // btnSqrt is in the set and must be disabled.
        const bool enabled = name != "btnPrev" && !offInQuadratic.count(name);
        EXPECT_EQ(W(row.name)->isEnabled(), enabled) << name << " in the quadratic view";
    }
    for (const char *name : quadControls)
        EXPECT_FALSE(W(name)->isHidden()) << name;
    // Once shown, the two quadratic labels must be exactly as wide as their text.
    for (const char *name : {"lbQENav", "lbQEValue"})
        EXPECT_EQ(W(name)->width(), W(name)->sizeHint().width()) << name << ": the width follows the text";
    EXPECT_EQ(Find<QLabel>(&form, "lbQENav")->text(), "Input Value");
    EXPECT_EQ(Find<QLabel>(&form, "lbQEValue")->text(), "A:");
    EXPECT_FALSE(A("mnScientific")->isChecked());
    EXPECT_TRUE(A("mnQEquation")->isChecked());
    // mnStandard is not checkable, so it stays unchecked in every view.
    EXPECT_FALSE(A("mnStandard")->isChecked());

    // Switching back must restore the whole scientific view, which the same lambda used at start
    // checks again.
    A("mnScientific")->trigger();
    expectScientificView("back in the scientific view");
}

} // namespace
} // namespace vesk
