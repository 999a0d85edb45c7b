// The program's real boxes: modal Qt message boxes centred on the screen with
// one OK button and the title and icon of their kind, and the About dialog
// with its layout, opened by Ctrl+A and closed by Enter.
#include "ui/app/aboutbox.h"
#include "ui/app/application.h"
#include "ui/app/qtdialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/widgets/scientific_support.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::Find;

struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool modal = false;
    QPoint centreOffset; // from the centre of the screen
};

// Answers every message box with its OK button and says what each showed.
class BoxAnswerer {
public:
    // The lambda passed to FAnswerer routes every modal window it meets to Answer. FAnswerer is
    // declared after boxes, so boxes already exists when the answerer starts and outlives it.
    BoxAnswerer()
        : FAnswerer([this](QWidget *modal) { Answer(modal); })
    {
    }
    std::vector<SeenBox> boxes;

private:
    // Records what one modal message box shows, then presses its OK button. A window that is no
    // message box, or a box without OK, fails the test and is closed instead, so the code that
    // opened it can go on.
    void Answer(QWidget *modal)
    {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            ADD_FAILURE() << "the modal window is no message box";
            modal->close();
            return;
        }
        SeenBox seen;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->buttons().size();
        // Counts as modal only if the dialog reports itself modal and its window modality is not
        // NonModal.
        seen.modal = box->isModal() && box->windowModality() != Qt::NonModal;
        // Difference between the centre of the box frame and the centre of the screen's available
        // area. A perfectly centred box gives (0, 0).
        seen.centreOffset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        boxes.push_back(seen);
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        if (!ok) {
            ADD_FAILURE() << "no OK button";
            box->close();
            return;
        }
        // Clicking OK closes the box and lets the call that showed it return, so the calling test
        // continues.
        ok->click();
    }

    testing::ModalAnswerer FAnswerer;
};

TEST(QtDialogs, BoxesAreModalCentredWithOneOkButtonAndTheirTitleAndIcon)
{
    struct Row {
        const char *name;
        std::function<void(IDialogService &)> show;
        const char *title, *text;
        QMessageBox::Icon icon;
    };
    // The run-time error box takes the program name as its title rather than "Error", but shares
    // the Critical icon.
    const Row rows[] = {
        {"information", [](IDialogService &d) { d.ShowInformation("Enter number!"); }, "Information",
         "Enter number!", QMessageBox::Information},
        {"error", [](IDialogService &d) { d.ShowError("Negative number!\nStart again."); }, "Error",
         "Negative number!\nStart again.", QMessageBox::Critical},
        {"run-time error", [](IDialogService &d) { d.ShowRunTimeErrorBox("Floating point overflow."); },
         "VESK Calculator 2", "Floating point overflow.", QMessageBox::Critical},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh service and answerer for each row, so each row sees exactly its own box.
        QtDialogService dialogs;
        BoxAnswerer answerer;
        row.show(dialogs);
        ASSERT_EQ(answerer.boxes.size(), 1u);
        const SeenBox &seen = answerer.boxes[0];
        EXPECT_EQ(seen.title, row.title);
        EXPECT_EQ(seen.text, row.text);
        EXPECT_EQ(seen.icon, row.icon);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_TRUE(seen.modal);
        // Allows a little rounding. An offset of (1, -1) has Manhattan length 2 and passes; (2, 1)
        // gives 3 and fails.
        EXPECT_LE(seen.centreOffset.manhattanLength(), 2) << "not centred on the screen";
    }
}

// A key of the real window shows its box and goes on after OK; a character
// typed on a focused check box that ends in a box reaches the keyboard map
// once (the box moves the focus meanwhile).
TEST(QtDialogs, WindowShowsItsBoxAndContinuesAfterOk)
{
    QtDialogService dialogs;
    TScientificForm form(dialogs);
    ASSERT_TRUE(testing::Activate(&form));
    BoxAnswerer answerer;
    // Square root with no number entered is expected to raise the "Enter number!" information box.
    QTest::mouseClick(Find<QWidget>(&form, "btnSqrt"), Qt::LeftButton);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].title, "Information");
    EXPECT_EQ(answerer.boxes[0].text, "Enter number!");
    EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::Information);

    // Each pass ends with an error box. The empty entry skips setFocus and keeps whatever focus
    // the previous box left behind.
    for (const char *focus : {"cbInv", "rbGradients", ""}) {
        SCOPED_TRACE(std::string("focus on ") + focus);
        answerer.boxes.clear();
        // Tests the first character, so the empty string skips focusing.
        if (*focus) {
            testing::Activate(&form);
            Find<QWidget>(&form, focus)->setFocus();
        }
        // The "\r" acts as Enter and evaluates 5/0, which must show exactly one error box.
        testing::TypeText(&form, "5/0\r");
        ASSERT_EQ(answerer.boxes.size(), 1u);
        EXPECT_EQ(answerer.boxes[0].title, "Error");
        EXPECT_EQ(answerer.boxes[0].text, "Division by zero is not permitted!\nStart again.");
        EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::Critical);
        // 9 then S takes the square root, giving 3. This shows the calculator accepts input after
        // OK. A keystroke delivered twice, or a second box, would change the display or the box
        // count.
        testing::TypeText(&form, "9S");
        EXPECT_EQ(Find<QLabel>(&form, "pnDisplay")->text(), "3");
        EXPECT_EQ(answerer.boxes.size(), 1u);
    }
}

TEST(AboutBox, LayoutAsDesigned)
{
    TAboutBox about;
    EXPECT_EQ(about.objectName(), "AboutBox");
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(398, 277));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    // Checks the frame's top-left corner on the screen, not a centred position.
    EXPECT_EQ(about.frameGeometry().topLeft(), QPoint(455, 68));
    QWidget *panel = Find<QWidget>(&about, "Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(8, 8, 385, 225));
    QWidget *icon = Find<QWidget>(&about, "ProgramIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parentWidget(), panel);
    EXPECT_EQ(icon->geometry(), QRect(8, 8, 161, 209));

    struct Row {
        const char *name;
        int left, top;
        const char *text; // nullptr: our own honest line, only checked to be there
    };
    const Row rows[] = {
        {"Label8", 184, 16, "VESK Calculator 2"}, {"Label1", 184, 40, "Software development:"},
        {"Label2", 184, 56, nullptr}, {"Label3", 184, 72, nullptr}, {"Label4", 184, 88, nullptr},
        {"Label5", 184, 104, "Version: 2.0"}, {"Label7", 320, 200, "3.12.2002"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *label = Find<QLabel>(&about, row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), panel);
        EXPECT_EQ(label->pos(), QPoint(row.left, row.top));
        // Rows with a null text only need some non-empty text.
        if (row.text)
            EXPECT_EQ(label->text(), row.text);
        else
            EXPECT_FALSE(label->text().isEmpty());
        // right() is the last pixel column, x + width - 1. With the panel's 385 width, a label may
        // end at column 383 at most.
        EXPECT_LE(label->geometry().right(), panel->width() - 2) << "runs past the panel";
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped";
    }
    EXPECT_TRUE(Find<QLabel>(&about, "Label8")->font().bold());
    EXPECT_FALSE(Find<QLabel>(&about, "Label1")->font().bold());
    EXPECT_TRUE(Find<QLabel>(&about, "Label7")->wordWrap());
    auto *ok = Find<QPushButton>(&about, "btOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(159, 244, 75, 25));
    EXPECT_EQ(ok->text(), "OK");
    // As the default button, OK is pressed by Enter, which the Ctrl+A test relies on.
    EXPECT_TRUE(ok->isDefault());
}

TEST(AboutBox, CtrlAShowsItModallyAndEnterClosesIt)
{
    QtDialogService dialogs;
    AppWindows windows(dialogs);
    // The About box is built here so it can be given to the dialog service before the program
    // starts.
    windows.BuildHiddenWindows();
    dialogs.SetAboutBox(windows.AboutBox());
    windows.Start();
    ASSERT_TRUE(testing::Activate(windows.ScientificForm()));
    // Leaves 12 + pending, so the test can show that the About box interrupts nothing.
    testing::TypeText(windows.ScientificForm(), "12+");

    // The answerer expects the About box itself as the modal window and closes it with Return,
    // through its default OK button.
    testing::ModalAnswerer answerer([&](QWidget *modal) {
        EXPECT_EQ(modal, windows.AboutBox());
        EXPECT_TRUE(windows.AboutBox()->isModal());
        testing::PressKey(modal, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    });
    // "\x01" is the character a Ctrl+A key press carries.
    testing::PressKey(windows.ScientificForm(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FALSE(windows.AboutBox()->isVisible());
    // Return reached the default button, so the dialog ended accepted rather than rejected.
    EXPECT_EQ(windows.AboutBox()->result(), QDialog::Accepted);
    // The calculation waits where it was.
    testing::TypeText(windows.ScientificForm(), "3\r");
    // The pending 12 + plus 3 and Enter gives 15.
    EXPECT_EQ(Find<QLabel>(windows.ScientificForm(), "pnDisplay")->text(), "15");
}

} // namespace
} // namespace vesk
