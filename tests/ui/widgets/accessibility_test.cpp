// Accessibility of both calculator windows, read through Qt's accessibility
// interfaces as a screen reader reads them: the spoken name and the hint of
// every key, panel and mode control, the panels' spoken text after each
// change, the menu items' names, Tab among the mode controls, the angle units
// as one group, a name on every object of every window, and the announcement
// of each result.
#include "scientific_support.h"

#include "ui/app/aboutbox.h"
#include "ui/app/qtdialogs.h"
#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "ui/windows/scientificform.h"
#include "core/standard/controls.h"
#include "ui/windows/standardform.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using testing::Find;

QAccessibleInterface *Accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        ADD_FAILURE() << "no accessible interface for " << object->objectName().toStdString();
    return iface;
}

std::string Text(QObject *object, QAccessible::Text which)
{
    QAccessibleInterface *iface = Accessible(object);
    return iface ? iface->text(which).toStdString() : std::string();
}

// The name a screen reader speaks for each key of either window.
const std::map<std::string, std::string> kSpokenNames = {
    {"btn0", "0"}, {"btn1", "1"}, {"btn2", "2"}, {"btn3", "3"}, {"btn4", "4"},
    {"btn5", "5"}, {"btn6", "6"}, {"btn7", "7"}, {"btn8", "8"}, {"btn9", "9"},
    {"btnAdd", "Plus"}, {"btnPlus", "Plus"}, {"btnSubtract", "Minus"}, {"btnMinus", "Minus"},
    {"btnMultiply", "Multiply"}, {"btnDivide", "Divide"}, {"btnEqual", "Equals"},
    {"btnChgSign", "Change sign"}, {"btnComa", "Decimal comma"}, {"btnPercent", "Percent"},
    {"btn1DivX", "Reciprocal"}, {"btnSqrt", "Square root"}, {"btnMC", "Memory clear"},
    {"btnMR", "Memory recall"}, {"btnMS", "Memory store"}, {"btnMPlus", "Memory add"},
    {"btnE", "e"}, {"btnEX", "e to the x"}, {"btnSin", "Sine"}, {"btnCos", "Cosine"},
    {"btnTan", "Tangent"}, {"btnPi", "Pi"}, {"btnLBracket", "Left bracket"},
    {"btnRBracket", "Right bracket"}, {"btnXY", "x to the y"}, {"btnX3", "x cubed"},
    {"btnX2", "x squared"}, {"btnLn", "Natural logarithm"}, {"btnLg", "Common logarithm"},
    {"btnNFact", "Factorial"}, {"btnBackSpace", "BackSpace"}, {"btnClear", "Clear"},
    {"btnPrev", "Previous"}, {"btnNext", "Next"},
};

class Accessibility : public ::testing::Test {
protected:
    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    TStandardForm standard{dialogs};
};

// Every key of both windows is a button with its spoken name, unique in its
// window, and its hint, word for word, as the description.
TEST_F(Accessibility, EveryKeyHasASpokenNameAndItsHint)
{
    struct Window {
        QWidget *form;
        int keys;
    };
    for (const Window &window : {Window{&scientific, kSciKeyCount + 2}, Window{&standard, kStdKeyCount}}) {
        SCOPED_TRACE(window.form->objectName().toStdString());
        const auto keys = window.form->findChildren<QPushButton *>();
        EXPECT_EQ(keys.size(), window.keys);
        QSet<QString> names;
        for (QPushButton *key : keys) {
            const std::string name = key->objectName().toStdString();
            SCOPED_TRACE(name);
            const auto spoken = kSpokenNames.find(name);
            ASSERT_NE(spoken, kSpokenNames.end()) << "a key without a spoken name";
            QAccessibleInterface *iface = Accessible(key);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Button);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), spoken->second);
            EXPECT_EQ(iface->text(QAccessible::Description), key->toolTip());
            EXPECT_FALSE(key->toolTip().isEmpty());
            names.insert(iface->text(QAccessible::Name));
        }
        EXPECT_EQ(names.size(), keys.size()) << "two keys of one window share a name";
    }
    // The descriptions are the designed hints themselves.
    EXPECT_EQ(Text(Find<QPushButton>(&scientific, "btnSqrt"), QAccessible::Description),
              "Calculates the square root of the displayed number. (Keyboard = S)");
    EXPECT_EQ(Text(Find<QPushButton>(&scientific, "btnAdd"), QAccessible::Description), "Adds.  (Keyboard = +)");
    EXPECT_EQ(Text(Find<QPushButton>(&standard, "btnEqual"), QAccessible::Description),
              "Performs any operation on the previous two numbers. To repeat the last operation click again. "
              "(Keyboard = ENTER)");
}

// The panels are read-only static texts named after their job; their value
// and their text, read afresh after every change, are the display's text
// ("empty" when it shows none) and the indicators' meaning.
TEST_F(Accessibility, PanelsExposeWhatTheyShowAsSpokenText)
{
    struct Row {
        QWidget *form;
        const char *panel, *name, *hint;
    };
    const Row rows[] = {
        {&scientific, "pnDisplay", "Display",
         "Displays each number as you enter it and also the result of your calculation. "},
        {&scientific, "pnDisM", "Memory indicator", "Displays an M whenever a number is stored in memory. "},
        {&scientific, "pnDisBr", "Bracket indicator", "Shows the number of left brackets."},
        {&standard, "pnDisplay", "Display",
         "Displays each number as you enter it and also the result of your calculation. "},
        {&standard, "pnDisM", "Memory indicator", "Displays an M whenever a number is stored in memory. "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form->objectName().toStdString() + " " + row.panel);
        QAccessibleInterface *iface = Accessible(Find<QLabel>(row.form, row.panel));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_TRUE(iface->state().readOnly);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), row.name);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), row.hint);
        ASSERT_NE(iface->textInterface(), nullptr);
    }

    // Each result, as a screen reader asks for it after the change.
    auto value = [](QWidget *form, const char *panel) {
        QAccessibleInterface *iface = Accessible(Find<QLabel>(form, panel));
        const QString text = iface->textInterface()->text(0, iface->textInterface()->characterCount());
        EXPECT_EQ(text, iface->text(QAccessible::Value));
        return text.toStdString();
    };
    EXPECT_EQ(value(&scientific, "pnDisplay"), "empty");
    EXPECT_EQ(value(&scientific, "pnDisM"), "memory empty");
    EXPECT_EQ(value(&scientific, "pnDisBr"), "no bracket open");
    EXPECT_EQ(value(&standard, "pnDisplay"), "empty");
    EXPECT_EQ(value(&standard, "pnDisM"), "memory empty");
    for (const char *key : {"btn1", "btnComa", "btn5", "btnMS", "btnDivide", "btn4", "btnEqual"})
        Find<QPushButton>(&scientific, key)->click();
    EXPECT_EQ(value(&scientific, "pnDisplay"), "0,375");
    EXPECT_EQ(value(&scientific, "pnDisM"), "memory holds a number");
    EXPECT_EQ(Find<QLabel>(&scientific, "pnDisM")->text(), "M") << "the indicator still shows its caption";
    EXPECT_EQ(Text(Find<QLabel>(&scientific, "pnDisplay"), QAccessible::Name), "Display")
        << "the name stays while the value changes";
    Find<QPushButton>(&scientific, "btnChgSign")->click();
    EXPECT_EQ(value(&scientific, "pnDisplay"), "-0,375");
    Find<QPushButton>(&scientific, "btnLBracket")->click();
    EXPECT_EQ(value(&scientific, "pnDisBr"), "1 bracket open");
    Find<QPushButton>(&scientific, "btnLBracket")->click();
    EXPECT_EQ(value(&scientific, "pnDisBr"), "2 brackets open");
    EXPECT_EQ(Find<QLabel>(&scientific, "pnDisBr")->text(), "(=2");

    for (const char *key : {"btn9", "btnSqrt", "btnMS"})
        Find<QPushButton>(&standard, key)->click();
    EXPECT_EQ(value(&standard, "pnDisplay"), "3");
    EXPECT_EQ(value(&standard, "pnDisM"), "memory holds a number");
    Find<QPushButton>(&standard, "btnClear")->click();
    EXPECT_EQ(value(&standard, "pnDisplay"), "empty");
}

// Inv, Hyp, Deg, Rad and Grad: check boxes and radio buttons with their
// captions as names and their hints. Tab walks round Inv, Hyp and the
// selected angle mode and reaches nothing else; the arrow keys move among
// the angle modes and select them, through the core.
TEST_F(Accessibility, ModeControlsAreNamedAndReachableWithTab)
{
    struct Row {
        const char *control, *name;
        QAccessible::Role role;
        const char *hint;
    };
    const Row rows[] = {
        {"cbInv", "Inv", QAccessible::CheckBox,
         "Sets the inverse function for sin, cos, tan, x^y, x^3, x^2, ln, lg. (Keyboard = i)"},
        {"cbHyp", "Hyp", QAccessible::CheckBox, "Sets the hyperbolic function for sin, cos, tan. (Keyboard = h)"},
        {"rbDegrees", "Deg", QAccessible::RadioButton, "Sets degrees mode. (Keyboard = d)"},
        {"rbRadians", "Rad", QAccessible::RadioButton, "Sets radians mode. (Keyboard = r)"},
        {"rbGradients", "Grad", QAccessible::RadioButton, "Sets gradients mode. (Keyboard = g)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface *iface = Accessible(Find<QWidget>(&scientific, row.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), row.name);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), row.hint);
    }
    EXPECT_TRUE(Accessible(Find<QWidget>(&scientific, "rbDegrees"))->state().checked);

    ASSERT_TRUE(testing::Activate(&scientific));
    auto focused = [&] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {}) {
        testing::PressKey(&scientific, key, modifiers, text);
    };
    Find<QWidget>(&scientific, "cbInv")->setFocus();
    for (const char *next : {"cbHyp", "rbDegrees", "cbInv", "cbHyp"}) {
        press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        EXPECT_EQ(focused(), next);
    }
    press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), "rbRadians");
    EXPECT_EQ(scientific.Core().AngleMode(), TAngleMode::amRadians);
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), "rbGradients");
    EXPECT_EQ(scientific.Core().AngleMode(), TAngleMode::amGrads);
    EXPECT_TRUE(Accessible(Find<QWidget>(&scientific, "rbGradients"))->state().checked);
    press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(focused(), "cbInv");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "rbGradients") << "Shift+Tab comes back to the selected mode";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "cbHyp");
    // Space toggles the focused check box through the core.
    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(scientific.Core().HypChecked());
    EXPECT_TRUE(Accessible(Find<QWidget>(&scientific, "cbHyp"))->state().checked);
    EXPECT_EQ(Find<QLabel>(&scientific, "pnDisplay")->text(), "") << "Tab, arrows and Space type nothing";
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Menus and menu items are named by their captions without the access-letter
// mark.
TEST_F(Accessibility, MenuItemsAreNamedByTheirCaptions)
{
    struct Row {
        QMainWindow *form;
        std::vector<std::string> menus;
        std::vector<std::vector<std::string>> items;
    };
    const Row rows[] = {
        {&scientific, {"File", "View", "Help"}, {{"Exit"}, {"Standard", "Scientific", "Quadratic Equation"}, {"About"}}},
        {&standard, {"View", "Help"}, {{"Standard", "Scientific"}, {"About"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form->objectName().toStdString());
        QAccessibleInterface *bar = Accessible(row.form->menuBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->childCount(), int(row.menus.size()));
        for (int m = 0; m < bar->childCount(); ++m) {
            EXPECT_EQ(bar->child(m)->role(), QAccessible::MenuItem);
            EXPECT_EQ(bar->child(m)->text(QAccessible::Name).toStdString(), row.menus[m]);
        }
        std::vector<QMenu *> menus;
        for (QAction *action : row.form->menuBar()->actions())
            menus.push_back(action->menu());
        ASSERT_EQ(menus.size(), row.menus.size());
        for (int m = 0; m < int(menus.size()); ++m) {
            QAccessibleInterface *menu = Accessible(menus[m]);
            ASSERT_NE(menu, nullptr);
            std::vector<std::string> names;
            for (int i = 0; i < menu->childCount(); ++i)
                names.push_back(menu->child(i)->text(QAccessible::Name).toStdString());
            EXPECT_EQ(names, row.items[m]);
        }
    }
}

// The angle units are one group named "Angle unit" for a screen reader,
// which reads "Deg, 1 of 3": their frame is their parent, and the client area
// lists the group, not the units. Selecting one through its accessible action
// goes through the core like a click.
TEST_F(Accessibility, AngleUnitsAreOneNamedGroup)
{
    QAccessibleInterface *group = Accessible(Find<QWidget>(&scientific, "rgDRG"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Angle unit");
    std::vector<std::string> names;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface *unit = group->child(i);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->role(), QAccessible::RadioButton);
        EXPECT_EQ(unit->parent(), group);
        EXPECT_EQ(group->indexOfChild(unit), i);
        names.push_back(unit->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Deg", "Rad", "Grad"}));
    EXPECT_EQ(Find<QWidget>(&scientific, "rbRadians")->parentWidget(), Find<QWidget>(&scientific, "rgDRG"));

    QAccessibleInterface *client = Accessible(Find<QWidget>(&scientific, "ClientArea"));
    ASSERT_NE(client, nullptr);
    bool listsGroup = false;
    for (int i = 0; i < client->childCount(); ++i) {
        EXPECT_NE(client->child(i)->role(), QAccessible::RadioButton) << "a unit outside its group";
        listsGroup = listsGroup || client->child(i) == group;
    }
    EXPECT_TRUE(listsGroup);

    QAccessibleInterface *radians = group->child(1);
    ASSERT_NE(radians->actionInterface(), nullptr);
    EXPECT_FALSE(radians->state().checked);
    radians->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(scientific.Core().AngleMode(), TAngleMode::amRadians);
    EXPECT_TRUE(radians->state().checked);
    EXPECT_TRUE(radians->state().checkable);
    EXPECT_FALSE(group->child(0)->state().checked);
}

// What a screen reader is told: the text updates sent for one panel.
struct TextUpdate {
    QString panel, removed, inserted;
    bool operator==(const TextUpdate &) const = default;
};
void PrintTo(const TextUpdate &u, std::ostream *out)
{
    *out << u.panel.toStdString() << ": \"" << u.removed.toStdString() << "\" -> \"" << u.inserted.toStdString()
         << "\"";
}
std::vector<TextUpdate> gUpdates;

void RecordUpdate(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextUpdated)
        return;
    auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
    gUpdates.push_back({event->object()->objectName(), update->textRemoved(), update->textInserted()});
}

std::vector<TextUpdate> TakeUpdates()
{
    return std::exchange(gUpdates, {});
}

// Runs the calling test again in a child on a virtual X screen with the
// AT-SPI bus of a desktop, where Qt's screen reader bridge is active: returns
// true in the child once the bridge is active, false in this process, which
// has checked that the child passed. Skips when the tools are missing.
bool UnderAScreenReaderBus()
{
    if (qEnvironmentVariableIsSet("VESK_SCREEN_READER_CHILD")) {
        // The bridge becomes active once it has reached the accessibility bus.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 20000)
            QTest::qWait(50);
        EXPECT_TRUE(QAccessible::isActive());
        return QAccessible::isActive();
    }
    EXPECT_FALSE(QAccessible::isActive()) << "no screen reader bridge expected on this platform";
    const QString launcher = QStandardPaths::findExecutable(
        QStringLiteral("at-spi-bus-launcher"), {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")});
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (launcher.isEmpty() || session.isEmpty() || xvfb.isEmpty()) {
        if (qEnvironmentVariableIsSet("VESK_REQUIRE_DESKTOP_TESTS"))
            ADD_FAILURE() << "needs dbus-run-session, xvfb-run and at-spi-bus-launcher, and this run must not skip";
        else
            [] { GTEST_SKIP() << "needs dbus-run-session, xvfb-run and at-spi-bus-launcher (at-spi2-core)"; }();
        return false;
    }
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VESK_SCREEN_READER_CHILD"), QStringLiteral("1"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString script = QStringLiteral("\"$1\" & exec \"$2\" \"$3\"");
    // From a random screen number: xvfb-run -a alone gives two runs started
    // at once the same screen.
    const QString screen = QString::number(100 + QRandomGenerator::global()->bounded(8000));
    child.start(session, {QStringLiteral("--"), xvfb, QStringLiteral("-a"), QStringLiteral("-n"), screen,
                          QStringLiteral("sh"), QStringLiteral("-c"),
                          script, QStringLiteral("sh"), launcher, QCoreApplication::applicationFilePath(), filter});
    EXPECT_TRUE(child.waitForFinished(90000)) << "the child did not finish";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return false;
}

// While a screen reader listens, each new text of a panel is announced as a
// text update of that panel, and an unchanged text is not announced again.
TEST(AccessibilityEvents, EachNewPanelTextIsAnnounced)
{
    if (!UnderAScreenReaderBus())
        return;

    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    TStandardForm standard{dialogs};
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordUpdate);
    TakeUpdates();
    auto click = [](QWidget *form, std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            Find<QPushButton>(form, key)->click();
        return TakeUpdates();
    };
    using U = std::vector<TextUpdate>;
    EXPECT_EQ(click(&scientific, {"btn1", "btn2"}), (U{{"pnDisplay", "", "1"}, {"pnDisplay", "1", "12"}}));
    EXPECT_EQ(click(&scientific, {"btnAdd"}), U{}) << "the display still shows 12";
    EXPECT_EQ(click(&scientific, {"btn3", "btnEqual"}), (U{{"pnDisplay", "12", "3"}, {"pnDisplay", "3", "15"}}));
    EXPECT_EQ(click(&scientific, {"btnMS"}), (U{{"pnDisM", "", "M"}}));
    EXPECT_EQ(click(&standard, {"btn9", "btnSqrt"}), (U{{"pnDisplay", "", "9"}, {"pnDisplay", "9", "3"}}));
    EXPECT_EQ(click(&standard, {"btnMS", "btnClear"}), (U{{"pnDisM", "", "M"}, {"pnDisplay", "3", ""}}));
    // The announced text is what the panel's interface reads.
    QAccessibleInterface *display = Accessible(Find<QLabel>(&scientific, "pnDisplay"));
    EXPECT_EQ(display->text(QAccessible::Value), "15");
    QAccessible::installUpdateHandler(previous);
}

// Every object a screen reader finds under node has a name, and the tree holds
// together: each child gives node as its parent and its own index.
void ExpectNamedTree(QAccessibleInterface *node, const std::string &path)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        ASSERT_NE(child, nullptr) << path << " child " << i;
        const QString name = child->text(QAccessible::Name);
        const std::string where = path + " > " + (child->object() ? child->object()->objectName().toStdString() : "")
                                  + " \"" + name.toStdString() + "\"";
        EXPECT_FALSE(name.isEmpty()) << where << " (role " << child->role() << ") has no name";
        EXPECT_EQ(child->parent(), node) << where;
        EXPECT_EQ(node->indexOfChild(child), i) << where;
        ExpectNamedTree(child, where);
    }
}

void ExpectNamedWindow(QWidget *window)
{
    QAccessibleInterface *iface = Accessible(window);
    ASSERT_NE(iface, nullptr);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    ExpectNamedTree(iface, window->objectName().toStdString());
}

// Both calculator windows (in both views), the About dialog and a message
// box, with the screen reader bridge active or not.
void ExpectEveryWindowNamed()
{
    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    TStandardForm standard{dialogs};
    TAboutBox about;
    ExpectNamedWindow(&scientific);
    Find<QAction>(&scientific, "mnQEquation")->trigger();
    ExpectNamedWindow(&scientific);
    ExpectNamedWindow(&standard);
    ExpectNamedWindow(&about);

    QtDialogService boxes;
    int walked = 0;
    testing::ModalAnswerer answerer([&](QWidget *box) {
        ++walked;
        ExpectNamedWindow(box);
        static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    boxes.ShowError("Division by zero is not permitted!");
    boxes.ShowInformation("Enter number!");
    EXPECT_EQ(walked, 2);
}

TEST(ScreenReaderTree, EveryObjectOfEveryWindowIsNamed)
{
    ExpectEveryWindowNamed();
}

// The windows built while a screen reader listens: Qt may make the
// interfaces of the client area and the angle units while they are built.
TEST(ScreenReaderTree, EveryObjectIsNamedWhileAScreenReaderListens)
{
    if (!UnderAScreenReaderBus())
        return;
    ExpectEveryWindowNamed();
    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    QAccessibleInterface *deg = Accessible(Find<QWidget>(&scientific, "rbDegrees"));
    ASSERT_NE(deg, nullptr);
    ASSERT_NE(deg->parent(), nullptr);
    EXPECT_EQ(deg->parent()->text(QAccessible::Name), "Angle unit");
    EXPECT_EQ(deg->parent()->childCount(), 3);
}

// What a screen reader is told to say: each notification shown, as its label
// reads. Orca speaks a notification's labels when it is shown, without its
// role when it sits in a status bar.
std::vector<std::string> gAnnouncements;

void RecordAnnouncement(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface *notification = event->accessibleInterface();
    if (!notification || notification->role() != QAccessible::Notification)
        return;
    ASSERT_NE(notification->parent(), nullptr);
    EXPECT_EQ(notification->parent()->role(), QAccessible::StatusBar);
    ASSERT_EQ(notification->childCount(), 1);
    EXPECT_EQ(notification->child(0)->role(), QAccessible::StaticText);
    gAnnouncements.push_back(notification->child(0)->text(QAccessible::Name).toStdString());
}

// A key click or a menu command.
void Press(QWidget *form, const char *control)
{
    QObject *object = Find<QObject>(form, control);
    if (auto *action = qobject_cast<QAction *>(object))
        action->trigger();
    else if (auto *key = qobject_cast<QPushButton *>(object))
        key->click();
    else
        ADD_FAILURE() << control << " is neither a key nor a menu command";
}

// While a screen reader listens, every key that changes what the window shows
// has it said once, wherever the focus is: the display's text (after the step
// label in the quadratic view; "empty" for an empty display), then each
// indicator that changed. A digit or the comma typed onto the display is
// echoed by the screen reader as a key and not said again.
TEST(AccessibilityEvents, EachResultIsAnnouncedOnce)
{
    if (!UnderAScreenReaderBus())
        return;
    struct Row {
        const char *name;
        bool standardWindow;
        std::vector<const char *> keys;
        std::vector<std::string> said;
    };
    const Row rows[] = {
        {"typed digits and comma", false, {"btn1", "btn2", "btnComa", "btn5", "btn0"}, {}},
        {"an operator leaves the display, = gives the result", false, {"btn7", "btnAdd", "btn8", "btnEqual"}, {"15"}},
        {"a function's one-digit result", false, {"btn9", "btnSqrt"}, {"3"}},
        {"sign change and BackSpace", false, {"btn1", "btn2", "btnChgSign", "btnBackSpace"}, {"-12", "-1"}},
        {"a digit after a result", false, {"btn9", "btnSqrt", "btn3"}, {"3"}},
        {"memory keys and recall", false, {"btn5", "btnMS", "btnClear", "btnMR", "btnMC"},
         {"memory holds a number", "empty", "5", "memory empty"}},
        {"brackets", false,
         {"btnLBracket", "btn1", "btnAdd", "btnLBracket", "btn2", "btnRBracket", "btnRBracket"},
         {"[1], 1 bracket open", "[2], 2 brackets open", "1 bracket open", "3, no bracket open"}},
        {"an error empties the display", false, {"btn1", "btnDivide", "btn0", "btnEqual"}, {"empty"}},
        {"a pasted number, even of one digit", false, {"btn1", "btn2", "paste:7"}, {"7"}},
        {"the quadratic view with its step label", false,
         {"mnQEquation", "btn1", "btnNext", "btn3", "btnChgSign", "btnNext", "btn2", "btnNext", "btnNext", "btnPrev",
          "mnScientific"},
         {"A: empty", "B: empty", "B: -3", "C: empty", "X1: 2", "X2: 1", "X1: 2", "empty"}},
        {"standard: a result and its repetition", true, {"btn7", "btnPlus", "btn8", "btnEqual", "btnEqual"},
         {"15", "23"}},
        {"standard: function, memory, clear", true, {"btn9", "btnSqrt", "btnMS", "btnClear"},
         {"3", "memory holds a number", "empty"}},
        {"standard: an error empties the display", true, {"btn1", "btnDivide", "btn0", "btnEqual"}, {"empty"}},
        {"standard: a pasted number", true, {"btn5", "paste:7"}, {"7"}},
    };
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordAnnouncement);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDialogService dialogs;
        TScientificForm scientific{dialogs};
        TStandardForm standard{dialogs};
        gAnnouncements.clear();
        for (const char *key : row.keys) {
            const std::string_view pasted = std::string_view(key).starts_with("paste:") ? key + 6 : "";
            if (pasted.empty()) {
                Press(row.standardWindow ? static_cast<QWidget *>(&standard) : &scientific, key);
            } else if (row.standardWindow) {
                // The core's paste and the window's refresh, as a paste command runs them.
                standard.Core().PasteNumber(pasted, false);
                standard.Refresh();
            } else {
                scientific.Core().PasteNumber(pasted, false);
                scientific.Refresh();
            }
        }
        EXPECT_EQ(gAnnouncements, row.said);
    }
    QAccessible::installUpdateHandler(previous);
}

} // namespace
} // namespace vesk
