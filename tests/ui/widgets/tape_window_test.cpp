// The calculation tape's window and how the calculator windows reach it:
// made on first use only, Ctrl+H and the display's context menu (Copy, Paste,
// Show tape) in either window, the lines kept in order and in view, Enter and
// a double-click recalling a line into the active window, Ctrl+C copying the
// selected lines, and Clear tape. The tape's lines are added here directly.
#include "core/tape/calctape.h"
#include "ui/app/application.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/windowfonts.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "ui/windows/tapeform.h"
#include "ui/widgets/scientific_support.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vesk {
namespace {

using testing::Find;

// These are three kinds of tape line: a plain result, an error line and a line with two results.
// Recalling them gives 5, nothing, and X1 = 2.
constexpr const char *kSum = "2 + 3 = 5";
constexpr const char *kError = "1 / 0 = Division by zero is not permitted!";
constexpr const char *kQuadratic = "A = 1, B = -3, C = 2: X1 = 2, X2 = 1";

class TapeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hidden windows are built here directly instead of waiting for the idle time after
        // the first frame.
        windows.Start();
        ASSERT_TRUE(testing::Activate(windows.ScientificForm()));
        // As the idle time after the first frame builds them.
        windows.BuildHiddenWindows();
    }
    TScientificForm *Sci() { return windows.ScientificForm(); }
    TStandardForm *Std() { return windows.StandardForm(); }
    QString Display(QWidget *window) { return Find<QLabel>(window, "pnDisplay")->text(); }
    // The text "\x08" is the control character that Ctrl+H produces.
    void CtrlH(QWidget *window) { testing::PressKey(window, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08")); }
    // Shows the tape window with the three kinds of line.
    CalcTapeWindow *ShowTape()
    {
        // The lines are added before the window exists, so the window must show lines the tape
        // held before it was made.
        windows.Tape().Add(kSum);
        windows.Tape().Add(kError);
        windows.Tape().Add(kQuadratic);
        windows.ToggleTape();
        return windows.TapeForm();
    }
    // The display menu, opened by a right click on the display.
    QMenu *RightClickDisplay(QWidget *window)
    {
        auto *display = Find<QLabel>(window, "pnDisplay");
        // The display's centre is mapped into window coordinates and clicked through the window
        // handle. The opened menu is read as the active popup, and is null if no menu opened.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, display->mapTo(window, display->rect().center()));
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    static QStringList Captions(const QMenu *menu)
    {
        // Separators are skipped and & mnemonics are removed, so an item written as "&Copy"
        // compares as "Copy".
        QStringList captions;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                captions.append(action->text().remove(QLatin1Char('&')));
        return captions;
    }

    RecordingDialogService dialogs;
    AppWindows windows{dialogs};
};

TEST_F(TapeWindow, CtrlHOpensAndClosesItFromEitherWindow)
{
    QSignalSpy completed{&windows, &AppWindows::completed};
    // The test waits until start-up work has completed, so the next check proves that neither
    // start-up nor the idle build makes the tape window.
    ASSERT_TRUE(windows.Completed() || completed.wait(5000));
    EXPECT_FALSE(windows.HasTapeForm()) << "made on first use, not at start-up";

    CtrlH(Sci());
    ASSERT_TRUE(windows.HasTapeForm());
    CalcTapeWindow *tape = windows.TapeForm();
    EXPECT_TRUE(tape->isVisible());
    EXPECT_EQ(tape->windowTitle(), "VESK Calculator 2 - Tape");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tape));
    CtrlH(tape);
    EXPECT_FALSE(tape->isVisible()) << "Ctrl+H in the tape window itself";
    CtrlH(Sci());
    EXPECT_TRUE(tape->isVisible());
    // Showing the tape window may take the activation, so the scientific window is activated again
    // before the next Ctrl+H.
    ASSERT_TRUE(testing::Activate(Sci()));
    CtrlH(Sci());
    EXPECT_FALSE(tape->isVisible());

    Find<QAction>(Sci(), "mnStandard")->trigger();
    ASSERT_TRUE(testing::Activate(Std()));
    CtrlH(Std());
    EXPECT_TRUE(tape->isVisible());
    EXPECT_EQ(Display(Std()), "") << "Ctrl+H types nothing";
    ASSERT_TRUE(testing::Activate(Std()));
    CtrlH(Std());
    EXPECT_FALSE(tape->isVisible());
}

TEST_F(TapeWindow, TheDisplayMenuCopiesPastesAndShowsTheTape)
{
    // Both calculator windows run through the same steps. The trigger at the end of the loop makes
    // the standard window the active one for the second pass.
    for (QWidget *window : {static_cast<QWidget *>(Sci()), static_cast<QWidget *>(Std())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(testing::Activate(window));
        testing::TypeText(window, "42");
        QMenu *menu = RightClickDisplay(window);
        ASSERT_NE(menu, nullptr) << "a right click on the display opens its menu";
        EXPECT_EQ(Captions(menu), (QStringList{"Copy", "Paste", "Show tape"}));
        EXPECT_EQ(menu->palette(), DesignedPalette());
        QGuiApplication::clipboard()->clear();
        menu->actions().at(0)->trigger();
        menu->close();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "42") << "Copy is Ctrl+C";

        // Pasting "1 234,5" gives "1234,5", because the blank is dropped.
        QGuiApplication::clipboard()->setText(QStringLiteral("1 234,5"));
        testing::PressKey(window, Qt::Key_Menu, Qt::NoModifier, {});
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the Menu key opens it too";
        menu->actions().at(1)->trigger();
        menu->close();
        EXPECT_EQ(Display(window), "1234,5") << "Paste is Ctrl+V";

        menu = RightClickDisplay(window);
        ASSERT_NE(menu, nullptr);
        // Show tape is the last item in the menu and is checkable; it is checked only while the
        // tape window is shown.
        QAction *showTape = menu->actions().back();
        EXPECT_FALSE(showTape->isChecked());
        showTape->trigger();
        menu->close();
        ASSERT_TRUE(windows.HasTapeForm());
        EXPECT_TRUE(windows.TapeForm()->isVisible());
        // Showing the tape moved the activation, so the calculator window is activated again
        // before the right click.
        ASSERT_TRUE(testing::Activate(window));
        menu = RightClickDisplay(window);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().back()->isChecked()) << "checked while the tape is shown";
        menu->actions().back()->trigger();
        menu->close();
        EXPECT_FALSE(windows.TapeForm()->isVisible());

        Find<QAction>(Sci(), "mnStandard")->trigger();
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TapeWindow, EnterAndDoubleClickRecallALineIntoTheActiveWindow)
{
    CalcTapeWindow *tape = ShowTape();
    QListWidget *list = tape->List();
    ASSERT_EQ(list->count(), 3);
    ASSERT_TRUE(testing::Activate(tape));

    // Enter with no row chosen recalls the newest line, the quadratic one, whose X1 is 2. Row 0
    // then gives 5, and the error line in row 1 leaves 5 with no box.
    testing::PressKey(tape, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Display(Sci()), "2") << "the newest line, unless another is chosen: X1";
    list->setCurrentRow(0);
    testing::PressKey(tape, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Display(Sci()), "5");
    list->setCurrentRow(1);
    testing::PressKey(tape, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(Display(Sci()), "5") << "an error line enters nothing";
    EXPECT_TRUE(dialogs.boxes.empty());

    // The standard window is the active one now: it gets X1.
    Find<QAction>(Sci(), "mnStandard")->trigger();
    // As the window system delivers it: press, release, press (a double click), release.
    const QPoint third = list->viewport()->mapTo(tape, list->visualItemRect(list->item(2)).center());
    // The row's centre is mapped from the list's viewport into the tape window, because the double
    // click is sent to the window handle. Recalling a line does not add one to the tape.
    QTest::mouseDClick(tape->windowHandle(), Qt::LeftButton, {}, third);
    EXPECT_EQ(Display(Std()), "2");
    EXPECT_EQ(Display(Sci()), "5");
    EXPECT_EQ(windows.Tape().Lines().size(), 3u);
}

TEST_F(TapeWindow, CtrlCCopiesTheSelectedLinesInTheirOrder)
{
    CalcTapeWindow *tape = ShowTape();
    QListWidget *list = tape->List();
    ASSERT_TRUE(testing::Activate(tape));
    // Rows 2 and 0 are selected in that order, yet the clipboard holds them in list order, joined
    // by a newline.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    QGuiApplication::clipboard()->clear();
    testing::PressKey(tape, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(kSum) + "\n" + QString::fromUtf8(kQuadratic));
    EXPECT_EQ(Display(Sci()), "") << "the calculator's display was not copied";
}

TEST_F(TapeWindow, ClearTapeEmptiesTheTape)
{
    CalcTapeWindow *tape = ShowTape();
    // After Clear tape, both the tape and the list are empty, and the list goes on following lines
    // added later.
    QTest::mouseClick(Find<QPushButton>(tape, "btnClearTape"), Qt::LeftButton);
    EXPECT_TRUE(windows.Tape().Lines().empty());
    EXPECT_EQ(tape->List()->count(), 0);
    windows.Tape().Add(kSum);
    ASSERT_EQ(tape->List()->count(), 1);
    EXPECT_EQ(tape->List()->item(0)->text(), kSum);
}

// Lines added while the window is shown or hidden, beyond the cap, or a tape
// replaced: the list is the tape, the newest line in view.
TEST_F(TapeWindow, TheListFollowsTheTapeWithTheNewestLineInView)
{
    CalcTapeWindow *tape = ShowTape();
    QListWidget *list = tape->List();
    // Each row must match the tape line at the same index. processEvents lets any pending scroll
    // run before the last row's rect is checked against the viewport. An ASSERT inside the lambda
    // returns only from the lambda.
    auto expectTheTape = [&] {
        const auto &lines = windows.Tape().Lines();
        ASSERT_EQ(list->count(), static_cast<int>(lines.size()));
        for (int i = 0; i < list->count(); ++i)
            ASSERT_EQ(list->item(i)->text().toStdString(), lines[static_cast<std::size_t>(i)]) << "row " << i;
        if (!lines.empty()) {
            QApplication::processEvents();
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1))))
                << "the newest line is in view";
        }
    };
    for (int i = 0; i < 1010; ++i)
        windows.Tape().Add(std::to_string(i) + " + 1 = " + std::to_string(i + 1));
    expectTheTape();
    // After 1010 additions the list equals the tape at 1000 lines, so the tape keeps no more than
    // 1000 lines.
    EXPECT_EQ(list->count(), 1000);
    windows.ToggleTape();
    // Adding and assigning while the window is hidden must still leave the list equal to the tape,
    // here three lines, once the window is shown again.
    windows.Tape().Add("hidden = 1");
    windows.Tape().Assign({"1 = 1", "2 = 2"});
    windows.Tape().Add("3 = 3");
    windows.ToggleTape();
    expectTheTape();
    windows.Tape().Assign({"4 = 4"});
    expectTheTape();
}

// Screen readers read the window, the list and each line by its text, in the
// designed palette and fonts.
TEST_F(TapeWindow, ScreenReadersReadEachLine)
{
    CalcTapeWindow *tape = ShowTape();
    QListWidget *list = tape->List();
    EXPECT_FALSE(list->accessibleName().isEmpty());
    QAccessibleInterface *listAccess = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(listAccess, nullptr);
    QStringList read;
    for (int i = 0; i < listAccess->childCount(); ++i)
        read.append(listAccess->child(i)->text(QAccessible::Name));
    // The accessible children are read in order, and each child's name is its line's text.
    EXPECT_EQ(read, (QStringList{kSum, kError, kQuadratic}));
    EXPECT_EQ(tape->palette(), DesignedPalette());
    EXPECT_EQ(list->font(), ArialBold(17));
}

} // namespace
} // namespace vesk
