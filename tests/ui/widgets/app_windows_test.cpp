// The three windows of the program: created at start-up with only the main
// window shown, switched by the View menus (state kept on both sides), and
// the end of the program by File > Exit or by closing either window.
#include "ui/app/aboutbox.h"
#include "ui/app/application.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "ui/widgets/scientific_support.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace vesk {
namespace {

using testing::Find;

class ApplicationWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows.Start();
        ASSERT_TRUE(testing::Activate(windows.ScientificForm()));
        // As the idle time after the first frame builds them.
        windows.BuildHiddenWindows();
    }
    TScientificForm *Sci() { return windows.ScientificForm(); }
    TStandardForm *Std() { return windows.StandardForm(); }
    void Click(QWidget *window, const std::vector<const char *> &names)
    {
        for (const char *name : names)
            QTest::mouseClick(Find<QWidget>(window, name), Qt::LeftButton);
    }
    QString Display(QWidget *window) { return Find<QLabel>(window, "pnDisplay")->text(); }

    RecordingDialogService dialogs;
    AppWindows windows{dialogs};
    QSignalSpy ended{&windows, &AppWindows::ended};
};

TEST_F(ApplicationWindows, OnlyTheMainWindowIsShownAtStart)
{
    ASSERT_NE(Std(), nullptr);
    ASSERT_NE(windows.AboutBox(), nullptr);
    EXPECT_TRUE(Sci()->isVisible());
    EXPECT_FALSE(Std()->isVisible());
    EXPECT_FALSE(windows.AboutBox()->isVisible());
    EXPECT_EQ(windows.ActiveCalculatorWindow(), Sci());
    EXPECT_EQ(Sci()->windowTitle(), "VESK Scientific Calculator 2");
    EXPECT_EQ(Std()->objectName(), "StandardForm");
    EXPECT_FALSE(windows.Ended());
}

// Start-up draws the main window first and builds the hidden windows in the
// idle time right after its first frame, without being asked for them.
TEST(ApplicationStart, HiddenWindowsFollowTheFirstFrame)
{
    RecordingDialogService dialogs;
    AppWindows windows{dialogs};
    QSignalSpy completed{&windows, &AppWindows::completed};
    EXPECT_FALSE(windows.Completed());
    windows.Start();
    EXPECT_FALSE(windows.Completed());
    ASSERT_TRUE(completed.wait(5000));
    EXPECT_TRUE(windows.Completed());
    EXPECT_FALSE(windows.StandardForm()->isVisible());
    EXPECT_FALSE(windows.AboutBox()->isVisible());
    EXPECT_EQ(windows.ActiveCalculatorWindow(), windows.ScientificForm());
}

// Type 5 + in the standard window, calculate in the scientific one, come
// back: + is still pending there, and the scientific result stays too.
TEST_F(ApplicationWindows, SwitchingKeepsBothCalculations)
{
    Find<QAction>(Sci(), "mnStandard")->trigger();
    EXPECT_FALSE(Sci()->isVisible());
    EXPECT_TRUE(Std()->isVisible());
    EXPECT_EQ(windows.ActiveCalculatorWindow(), Std());
    Click(Std(), {"btn5", "btnPlus"});

    Find<QAction>(Std(), "mnScientific")->trigger();
    EXPECT_TRUE(Sci()->isVisible());
    EXPECT_FALSE(Std()->isVisible());
    EXPECT_EQ(windows.ActiveCalculatorWindow(), Sci());
    Click(Sci(), {"btn2", "btnAdd", "btn3", "btnEqual"});
    EXPECT_EQ(Display(Sci()), "5");

    Find<QAction>(Sci(), "mnStandard")->trigger();
    EXPECT_EQ(Display(Std()), "5");
    Click(Std(), {"btn5", "btnEqual"});
    EXPECT_EQ(Display(Std()), "10");
    Find<QAction>(Std(), "mnScientific")->trigger();
    EXPECT_EQ(Display(Sci()), "5");
    EXPECT_TRUE(Find<QAction>(Sci(), "mnScientific")->isChecked());
    EXPECT_FALSE(windows.Ended());
}

// The plain letters T and C switch for real, through the shortcuts.
TEST_F(ApplicationWindows, TAndCKeysSwitchBetweenTheWindows)
{
    testing::PressKey(Sci(), Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    EXPECT_EQ(windows.ActiveCalculatorWindow(), Std());
    ASSERT_TRUE(testing::Activate(Std()));
    testing::PressKey(Std(), Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(windows.ActiveCalculatorWindow(), Sci());
    EXPECT_TRUE(Sci()->isVisible());
    EXPECT_FALSE(Std()->isVisible());
}

TEST_F(ApplicationWindows, AboutFromEitherWindow)
{
    Find<QAction>(Sci(), "mnAbout")->trigger();
    Find<QAction>(Sci(), "mnStandard")->trigger();
    Find<QAction>(Std(), "mnAbout")->trigger();
    const std::vector<RecordedBox> expected(2, RecordedBox{"About", ""});
    EXPECT_EQ(dialogs.boxes, expected);
}

TEST_F(ApplicationWindows, FileExitEndsTheProgramWhateverIsPending)
{
    Click(Sci(), {"btn2", "btnAdd", "btnLBracket"});
    Find<QAction>(Sci(), "mnExit")->trigger();
    EXPECT_TRUE(windows.Ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(windows.ActiveCalculatorWindow(), nullptr);
    EXPECT_FALSE(Sci()->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ApplicationWindows, ClosingTheMainWindowEndsTheProgram)
{
    Sci()->close();
    EXPECT_TRUE(windows.Ended());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ApplicationWindows, ClosingTheStandardWindowEndsTheProgram)
{
    Find<QAction>(Sci(), "mnStandard")->trigger();
    ASSERT_TRUE(Std()->isVisible());
    Std()->close();
    EXPECT_TRUE(windows.Ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(Std()->isVisible());
    EXPECT_FALSE(Sci()->isVisible());
    EXPECT_EQ(windows.ActiveCalculatorWindow(), nullptr);
}

} // namespace
} // namespace vesk
