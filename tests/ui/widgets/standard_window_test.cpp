// Widget tests of the standard window on the offscreen platform: the layout
// built from the key table, the wiring of every key, the keyboard map through
// real key events, the menu shortcuts' precedence, and the window's part in
// the program (switching with states kept, closing ends the program).
#include "colours.h"
#include "scientific_support.h"

#include "ui/app/application.h"
#include "core/dialogs/dialogs.h"
#include "ui/windows/scientificform.h"
#include "core/standard/controls.h"
#include "ui/windows/standardform.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <span>

namespace vesk {
namespace {

// Turns a table row into its key by the row's offset in kStdControls, so it is only meaningful for
// a reference into that array and not for a copy. For example, the row at index 3 gives the
// TStdKey whose value is 3. The tests only pass rows from the first kStdKeyCount entries.
TStdKey KeyOf(const ControlInfo &row) { return static_cast<TStdKey>(&row - kStdControls.data()); }

using testing::ControlOf;
using testing::Find;

// Passes the length explicitly because a string_view need not end in a null character. The table's
// captions and hints may hold non-Latin characters, so they are read as UTF-8.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads the highlight as the tests see it: the ButtonText colour of the active palette, which is
// kRed on the highlighted key and kBlack on every other key.
QColor CaptionColour(const QPushButton *button)
{
    return button->palette().color(QPalette::Active, QPalette::ButtonText);
}

using testing::kRed;
using testing::kBlack;

class StandardWindow : public ::testing::Test {
protected:
    RecordingDialogService dialogs;
    TStandardForm form{dialogs};

    // Maps the key through StdKeyIndex to the window's control enum. If the window has no such
    // control, ControlOf adds a test failure and returns null.
    QPushButton *Key(TStdKey key) { return ControlOf<QPushButton>(form, static_cast<TStdControl>(StdKeyIndex(key))); }
    QString Display() { return Find<QLabel>(&form, "pnDisplay")->text(); }
    QString Memory() { return Find<QLabel>(&form, "pnDisM")->text(); }
    // Clicks each key in the given order through QPushButton::click. This runs the same slot as a
    // mouse click, with no keyboard or focus involved.
    void Click(std::initializer_list<TStdKey> keys)
    {
        for (TStdKey key : keys)
            Key(key)->click();
    }
};

TEST_F(StandardWindow, WindowHasTheDesignedFrameFontAndPlace)
{
    EXPECT_EQ(form.objectName(), "StandardForm");
    EXPECT_EQ(form.windowTitle(), "VESK Standard Calculator 2");
    // The window is shown and exposed first, because the central widget's size and the frame
    // geometry are only settled once the platform has placed the window.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The central widget's size excludes the menu bar. Equal minimum and maximum sizes below mean
    // the window has a fixed size.
    EXPECT_EQ(form.centralWidget()->size(), QSize(320, 247));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(336, 280));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the window must not be resizable";
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(form.font().family(), "Arial");
    EXPECT_EQ(form.font().pixelSize(), 17);
    EXPECT_TRUE(form.font().bold());
    // The menu bar keeps the system's menu font, not the window's bold one:
    // the same as the scientific window's menu bar.
    TScientificForm scientific(dialogs);
    // The scientific window is built only for this font comparison, and it records into the same
    // dialogs.
    EXPECT_FALSE(form.menuBar()->font().bold());
    EXPECT_EQ(form.menuBar()->font(), scientific.menuBar()->font());
}

TEST_F(StandardWindow, EveryKeyHasItsPlaceCaptionHintAndFont)
{
    // Only the first kStdKeyCount rows of the table are checked as keys. SCOPED_TRACE adds the
    // row's name to any failure inside the loop.
    for (const ControlInfo &info : std::span(kStdControls).first(kStdKeyCount)) {
        SCOPED_TRACE(std::string(info.name));
        QPushButton *button = Key(KeyOf(info));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form.centralWidget());
        // The table's left, top, width and height are in the central widget's coordinates, which
        // is why the parent widget is checked first.
        EXPECT_EQ(button->geometry(), QRect(info.left, info.top, info.width, info.height));
        EXPECT_EQ(button->text(), Q(info.caption));
        EXPECT_EQ(button->toolTip(), Q(info.hint));
        // With NoFocus no button can take the keyboard focus, so typed keys go to the window's own
        // key handling and never activate a focused button.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->font().family(), "Arial");
        EXPECT_EQ(button->font().pixelSize(), 17);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(CaptionColour(button), kBlack);
    }
    // Hints are exact, blanks included.
    EXPECT_EQ(Key(TStdKey::stdPlus)->toolTip(), "Adds.  (Keyboard = +)");
    EXPECT_EQ(Key(TStdKey::stdBackSpace)->toolTip(), "Delete the last digit of the displayed number. (Keyboard =  b)");
}

TEST_F(StandardWindow, PanelsHaveTheirPlacesHintsFontsAndColours)
{
    auto *display = Find<QLabel>(&form, "pnDisplay");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->geometry(), QRect(56, 8, 257, 33));
    EXPECT_EQ(display->toolTip(), "Displays each number as you enter it and also the result of your calculation. ");
    // The alignment is masked to its horizontal bits, so any vertical alignment flag does not
    // affect the check.
    EXPECT_EQ(display->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(display->font().family(), "Arial");
    EXPECT_EQ(display->font().pixelSize(), 20);
    EXPECT_TRUE(display->font().bold());
    // The label only paints its white background role when it fills its background automatically.
    EXPECT_TRUE(display->autoFillBackground());
    EXPECT_EQ(display->palette().color(display->backgroundRole()), QColor(255, 255, 255));
    EXPECT_EQ(display->palette().color(display->foregroundRole()), kBlack);
    // Any frame shape is accepted here, as long as the panel has one.
    EXPECT_NE(display->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(display->text(), "");

    auto *memory = Find<QLabel>(&form, "pnDisM");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->geometry(), QRect(8, 48, 49, 33));
    EXPECT_EQ(memory->toolTip(), "Displays an M whenever a number is stored in memory. ");
    // The memory panel's whole alignment is compared, so it must be centred both horizontally and
    // vertically.
    EXPECT_EQ(memory->alignment(), Qt::AlignCenter);
    EXPECT_EQ(memory->font().pixelSize(), 17);
    EXPECT_TRUE(memory->font().bold());
    EXPECT_EQ(memory->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    EXPECT_NE(memory->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memory->text(), "");
}

// Counts the dark pixels of an image, the drawn radical sign.
int DarkPixels(const QImage &image)
{
    // A pixel counts as dark when its gray level is below 80. On a white-filled image these are
    // the pixels the drawing made dark.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 80;
    return count;
}

TEST_F(StandardWindow, SquareRootKeyShowsARadicalThatScalesCrisply)
{
    QPushButton *sqrt = Key(TStdKey::stdSqrt);
    ASSERT_NE(sqrt, nullptr);
    // The key has no caption text, so the sign must be painted by the key itself.
    EXPECT_TRUE(sqrt->text().isEmpty());

    // Builds an image of size times scale device pixels with that device pixel ratio, so render
    // paints in logical coordinates at the given scale. For example, a 40 x 40 key at scale 2
    // gives an 80 x 80 image. The white fill keeps every unpainted pixel light.
    auto render = [sqrt](qreal scale) {
        QImage image((sqrt->size() * scale), QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        sqrt->render(&image);
        return image;
    };
    const QImage normal = render(1);
    const QImage doubled = render(2);
    const int dark1 = DarkPixels(normal);
    const int dark2 = DarkPixels(doubled);
    // A sign of about 30 x 30 pixels drawn with a 2-pixel stroke.
    EXPECT_GT(dark1, 40);
    // Drawn as a path, not a scaled bitmap: twice the scale gives about four
    // times the dark pixels (a stroke twice as long and twice as wide).
    EXPECT_GT(dark2, 3 * dark1);
    // The bounds of 3x and 5x surround the expected factor of 4. A 30-pixel stroke 2 pixels wide
    // covers 60 pixels, and at scale 2 it is 60 long and 4 wide, covering 240 pixels.
    EXPECT_LT(dark2, 5 * dark1);
    // The overbar runs at the top of the 30 x 30 box, to its right-hand part.
    const int left = (sqrt->width() - 30) / 2;
    // The 30 x 30 box is centred on the key, so for a 40-wide key left is 5. The point (left + 25,
    // top + 4) falls on the overbar's right-hand part.
    const int top = (sqrt->height() - 30) / 2;
    EXPECT_LT(qGray(normal.pixel(left + 25, top + 4)), 80);
    // The highlight does not change the picture.
    Click({TStdKey::std9, TStdKey::stdSqrt});
    // Clicking 9 and then the square root leaves that key highlighted. Its dark pixel count must
    // not change with the red caption colour.
    EXPECT_EQ(CaptionColour(sqrt), kRed);
    EXPECT_EQ(DarkPixels(render(1)), dark1);
}

TEST_F(StandardWindow, MenuHasItsItemsShortcutsAndCheckMarks)
{
    auto *view = Find<QMenu>(&form, "mnView");
    auto *help = Find<QMenu>(&form, "mnHelp");
    auto *standard = Find<QAction>(&form, "mnStandard");
    auto *scientific = Find<QAction>(&form, "mnScientific");
    auto *about = Find<QAction>(&form, "mnAbout");
    // Find adds its own failure for each missing name. The assert stops the test before any null
    // pointer is used.
    ASSERT_TRUE(view && help && standard && scientific && about);
    EXPECT_EQ(view->title(), "View");
    EXPECT_EQ(help->title(), "&Help");
    // The menu bar must hold exactly View and then Help, in that order, compared through their
    // menu actions.
    EXPECT_EQ(form.menuBar()->actions(), (QList<QAction *>{view->menuAction(), help->menuAction()}));
    EXPECT_EQ(view->actions(), (QList<QAction *>{standard, scientific}));
    EXPECT_EQ(help->actions(), (QList<QAction *>{about}));
    EXPECT_EQ(standard->text(), "Standard");
    EXPECT_EQ(standard->shortcut(), QKeySequence(Qt::Key_T));
    EXPECT_TRUE(standard->isCheckable());
    EXPECT_TRUE(standard->isChecked());
    // Belonging to an action group makes Standard and Scientific exclusive, like radio items.
    EXPECT_NE(standard->actionGroup(), nullptr) << "a radio item";
    EXPECT_EQ(scientific->text(), "Scientific");
    EXPECT_EQ(scientific->shortcut(), QKeySequence(Qt::Key_C));
    EXPECT_FALSE(scientific->isChecked());
    EXPECT_EQ(about->text(), "&About");
    EXPECT_EQ(about->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

    // The check marks never change; View > Standard does nothing.
    QSignalSpy toScientific(&form, &TStandardForm::scientificRequested);
    // Entering 5 first lets the test show that View > Standard leaves the display as it was.
    Click({TStdKey::std5});
    standard->trigger();
    EXPECT_TRUE(standard->isChecked());
    EXPECT_EQ(Display(), "5");
    EXPECT_EQ(toScientific.count(), 0);
    // Scientific only emits scientificRequested; the form itself leaves both check marks where
    // they were.
    scientific->trigger();
    EXPECT_EQ(toScientific.count(), 1);
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(scientific->isChecked());
    about->trigger();
    // The About box is recorded with the title "About" and empty text.
    EXPECT_EQ(dialogs.boxes, (std::vector<RecordedBox>{{"About", ""}}));
}

// Every key's click reaches its own operation, and the caption of exactly
// that key turns red.
TEST_F(StandardWindow, EveryKeyClickRunsItsOperationAndTakesTheHighlight)
{
    for (const ControlInfo &info : std::span(kStdControls).first(kStdKeyCount)) {
        SCOPED_TRACE(std::string(info.name));
        // Each key acts on the same known state: a cleared calculator with 4 entered. After the
        // click, the core's highlight must be that key and only its caption may be red.
        Click({TStdKey::stdClear, TStdKey::std4});
        Key(KeyOf(info))->click();
        EXPECT_EQ(form.Core().HighlightKey(), KeyOf(info));
        for (const ControlInfo &other : std::span(kStdControls).first(kStdKeyCount))
            EXPECT_EQ(CaptionColour(Key(KeyOf(other))), &other == &info ? kRed : kBlack) << other.name;
    }
    // None of the single clicks on 4 raises a box.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(StandardWindow, ClicksShowResultsMemoryAndBoxes)
{
    // The result 20 shows left-to-right evaluation: (2 + 3) * 4 = 20, not 2 + 12 = 14.
    Click({TStdKey::std2, TStdKey::stdPlus, TStdKey::std3, TStdKey::stdMultiply, TStdKey::std4, TStdKey::stdEqual});
    EXPECT_EQ(Display(), "20");
    Click({TStdKey::stdMS});
    EXPECT_EQ(Memory(), "M");
    Click({TStdKey::stdMC});
    EXPECT_EQ(Memory(), "");
    // Dividing by zero empties the display, records the Error box and leaves no key highlighted.
    Click({TStdKey::std8, TStdKey::stdDivide, TStdKey::std0, TStdKey::stdEqual});
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(dialogs.boxes, (std::vector<RecordedBox>{{"Error", "Division by zero is not permitted!"}}));
    for (const ControlInfo &info : std::span(kStdControls).first(kStdKeyCount))
        EXPECT_EQ(CaptionColour(Key(KeyOf(info))), kBlack) << info.name;
    // A run-time error goes to the run-time error box through the guard.
    Click({TStdKey::std5, TStdKey::stdChgSign, TStdKey::stdBackSpace, TStdKey::stdPlus});
    EXPECT_EQ(Display(), "-");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1], (RecordedBox{kApplicationTitle, "'-' is not a valid floating point value."}));
}

// Typed characters, as real key presses delivered to the active window. "c"
// comes as Caps Lock with Shift would give it; the plain C key is a shortcut.
TEST_F(StandardWindow, KeyboardMapRunsTheKeysOfTypedCharacters)
{
    // PressKey sends through the window handle to the active window, so the form must be active
    // before anything is typed.
    ASSERT_TRUE(testing::Activate(&form));
    struct Row {
        const char *name;
        const char *typed;
        const char *display;
        const char *memory;
    };
    // Worked rows: 9S gives 3. 4R gives 0,25, with the comma as decimal point. 5*3-1/7 is worked
    // left to right: 15, 14, then 2. In "2+3==", the second = adds 3 again, giving 8. In "5VV X",
    // each V adds 5 to memory, giving 10. In "5Cc X", C stores 5, c clears and X recalls 5.
    const Row rows[] = {
        {"digits and Enter", "1234567890+1\r", "1234567891", ""},
        {"S is the square root, s the sign", "9S", "3", ""},
        {"s changes the sign", "9s", "-9", ""},
        {"P is percent", "200+10P", "20", ""},
        {"R is the reciprocal", "4R", "0,25", ""},
        {"the point is the comma", "1.5", "1,5", ""},
        {"the comma key", "1,25", "1,25", ""},
        {"operators * - /", "5*3-1/7\r", "2", ""},
        {"b deletes the last character", "12b", "1", ""},
        {"c clears", "12c", "", ""},
        {"C stores, X recalls", "5Cc X", "5", "M"},
        {"V adds to memory", "5VV X", "10", "M"},
        {"Z clears the memory", "5CZ", "5", ""},
        {"characters outside the map do nothing", "5TQtqx ", "5", ""},
        {"the Backspace key deletes", "12\b", "1", ""},
        {"Escape clears, the pending addition too", "5+3\x1b" "2\r", "2", ""},
        {"Delete clears, the pending addition too", "5+3\x7f" "2\r", "2", ""},
        {"= is Enter, and repeats the addition", "2+3==", "8", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The display and memory are cleared before each row, so no row depends on the one before
        // it.
        Click({TStdKey::stdClear, TStdKey::stdMC});
        testing::TypeText(&form, row.typed);
        EXPECT_EQ(Display(), row.display);
        EXPECT_EQ(Memory(), row.memory);
    }
    // None of the typed rows may raise a box.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The program's windows, for the shortcut and switching tests.
class StandardInProgram : public ::testing::Test {
protected:
    // dialogs is declared before program, so the program is built on a live dialog service.
    RecordingDialogService dialogs;
    AppWindows program{dialogs};
    // Member initialisers run in declaration order, so this lambda builds the hidden windows
    // before StandardForm() is read and before scientific is initialised.
    TStandardForm *standard = [this] {
        program.BuildHiddenWindows();
        return program.StandardForm();
    }();
    TScientificForm *scientific = program.ScientificForm();

    void SetUp() override
    {
        // Each test starts in the standard window, reached the program's own way: start, activate
        // the scientific window, then View > Standard, then activate the standard window.
        program.Start();
        ASSERT_TRUE(testing::Activate(scientific));
        Find<QAction>(scientific, "mnStandard")->trigger();
        ASSERT_EQ(program.ActiveCalculatorWindow(), standard);
        ASSERT_TRUE(testing::Activate(standard));
    }
    // Finds each key by its object name; for a calculator window Find resolves the name through
    // the window's control table.
    void Click(QWidget *window, std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            Find<QPushButton>(window, name)->click();
    }
    QString Display(QWidget *window) { return Find<QLabel>(window, "pnDisplay")->text(); }
};

TEST_F(StandardInProgram, CKeySwitchesToTheScientificWindowAndShiftCStores)
{
    // Shift+C stores the 5, so M appears and no window switch happens.
    Click(standard, {"btn5"});
    testing::PressKey(standard, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    EXPECT_EQ(Find<QLabel>(standard, "pnDisM")->text(), "M");
    EXPECT_EQ(program.ActiveCalculatorWindow(), standard);

    testing::PressKey(standard, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    EXPECT_EQ(program.ActiveCalculatorWindow(), standard) << "View > Standard does nothing here";
    // Shift+T has no entry in the key map, so the highlight stays on the MS key from the earlier
    // Shift+C.
    testing::PressKey(standard, Qt::Key_T, Qt::ShiftModifier, QStringLiteral("T"));
    EXPECT_EQ(Display(standard), "5");
    EXPECT_EQ(standard->Core().HighlightKey(), TStdKey::stdMS) << "T has no entry in the map";

    // Plain c goes to the Scientific shortcut. The window is hidden with its display kept as it
    // was.
    testing::PressKey(standard, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(program.ActiveCalculatorWindow(), scientific);
    EXPECT_FALSE(standard->isVisible());
    EXPECT_TRUE(scientific->isVisible());
    EXPECT_EQ(Display(standard), "5") << "the C key must not clear";
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Keymaps that offer the plain C for Shift+C (X11 does) must not let the
// shortcut take it: the window claims every Shift+letter before shortcuts.
TEST_F(StandardWindow, ShiftLettersAreClaimedBeforeShortcuts)
{
    // Each event is sent ignored, so being accepted afterwards means the window claimed the key
    // before the shortcuts. Shift+C is claimed; plain c and Ctrl+A are left to their shortcuts.
    QKeyEvent shiftC(QEvent::ShortcutOverride, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    shiftC.ignore();
    QApplication::sendEvent(&form, &shiftC);
    EXPECT_TRUE(shiftC.isAccepted());
    QKeyEvent plainC(QEvent::ShortcutOverride, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    plainC.ignore();
    QApplication::sendEvent(&form, &plainC);
    EXPECT_FALSE(plainC.isAccepted());
    QKeyEvent ctrlA(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    ctrlA.ignore();
    QApplication::sendEvent(&form, &ctrlA);
    EXPECT_FALSE(ctrlA.isAccepted());
}

TEST_F(StandardInProgram, CtrlAShowsTheAboutBox)
{
    // Ctrl+A goes through real key handling to the About action and does not switch windows.
    testing::PressKey(standard, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(dialogs.boxes, (std::vector<RecordedBox>{{"About", ""}}));
    EXPECT_EQ(program.ActiveCalculatorWindow(), standard);
}

TEST_F(StandardInProgram, SwitchingKeepsBothWindowsStates)
{
    // This leaves 5 with a pending addition in the standard window before switching away.
    Click(standard, {"btn5", "btnPlus"});
    Find<QAction>(standard, "mnScientific")->trigger();
    ASSERT_EQ(program.ActiveCalculatorWindow(), scientific);
    EXPECT_TRUE(scientific->isVisible());
    EXPECT_FALSE(standard->isVisible());
    Click(scientific, {"btn2", "btnMultiply", "btn3", "btnEqual"});
    EXPECT_EQ(Display(scientific), "6");

    Find<QAction>(scientific, "mnStandard")->trigger();
    ASSERT_EQ(program.ActiveCalculatorWindow(), standard);
    // Back in the standard window, 5 and the red plus key are still there. Entering 5 and =
    // completes 5 + 5 = 10, while the scientific window keeps its 6.
    EXPECT_EQ(Display(standard), "5");
    EXPECT_EQ(CaptionColour(Find<QPushButton>(standard, "btnPlus")), kRed);
    Click(standard, {"btn5", "btnEqual"});
    EXPECT_EQ(Display(standard), "10");
    EXPECT_EQ(Display(scientific), "6");
    EXPECT_TRUE(Find<QAction>(standard, "mnStandard")->isChecked());
}

TEST_F(StandardInProgram, ClosingTheStandardWindowEndsTheProgram)
{
    // Closing the standard window ends the program once: ended fires one time, there is no active
    // calculator window any more, and both windows are hidden.
    QSignalSpy ended(&program, &AppWindows::ended);
    standard->close();
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(program.ActiveCalculatorWindow(), nullptr);
    EXPECT_FALSE(standard->isVisible());
    EXPECT_FALSE(scientific->isVisible());
}

} // namespace
} // namespace vesk
