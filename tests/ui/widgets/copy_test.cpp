// Ctrl+C in both calculator windows: the display text, exactly as shown, goes
// to the clipboard; an empty display leaves the clipboard alone; and the C
// key keeps its other meanings (C alone is View > Scientific, Shift+C is MS).
// Ctrl+V and Shift+Insert paste: our own copy reads back as display text,
// another program's text as people write numbers.
#include "scientific_support.h"

#include "core/dialogs/dialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace vesk {
namespace {

using testing::Find;
using testing::PressKey;

const QString kEarlier = QStringLiteral("copied earlier");

void PressCtrlC(QWidget *window)
{
    PressKey(window, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
}

class Copy : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->setText(kEarlier); }

    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }
    static QString Shown(QWidget *form, const char *panel) { return Find<QLabel>(form, panel)->text(); }
    static void Click(QWidget *form, std::initializer_list<const char *> keys)
    {
        for (const char *key : keys)
            Find<QPushButton>(form, key)->click();
    }

    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    TStandardForm standard{dialogs};
};

// The copied text is the display's, character for character (decimal comma,
// sign, all digits); copying changes nothing in the window.
TEST_F(Copy, CtrlCCopiesTheDisplayAsShownInBothWindows)
{
    struct Row {
        const char *name;
        QWidget *form;
        std::initializer_list<const char *> keys;
        const char *shown;
    };
    const Row rows[] = {
        {"scientific: a typed number", &scientific, {"btn1", "btn2", "btnComa", "btn5", "btnChgSign"}, "-12,5"},
        {"scientific: a result of 15 digits", &scientific, {"btn2", "btnDivide", "btn3", "btnEqual"},
         "0,666666666666667"},
        {"standard: a typed number", &standard, {"btn0", "btnComa", "btn0", "btn7"}, "0,07"},
        {"standard: a result", &standard, {"btn2", "btnSqrt"}, "1,4142135623731"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Click(row.form, {"btnClear"});
        Click(row.form, row.keys);
        ASSERT_EQ(Shown(row.form, "pnDisplay").toStdString(), row.shown);
        ASSERT_TRUE(testing::Activate(row.form));
        QGuiApplication::clipboard()->setText(kEarlier);
        PressCtrlC(row.form);
        EXPECT_EQ(Clipboard().toStdString(), row.shown);
        EXPECT_EQ(Shown(row.form, "pnDisplay").toStdString(), row.shown);
        EXPECT_EQ(Shown(row.form, "pnDisM"), "") << "Ctrl+C is not MS";
        row.form->hide();
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Ctrl+C also copies while a mode control holds the focus.
TEST_F(Copy, CtrlCCopiesWhileAModeControlHasTheFocus)
{
    Click(&scientific, {"btn4", "btn2"});
    ASSERT_TRUE(testing::Activate(&scientific));
    Find<QWidget>(&scientific, "rbRadians")->setFocus();
    PressCtrlC(&scientific);
    EXPECT_EQ(Clipboard(), "42");
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&scientific, "rbRadians"));
    EXPECT_EQ(scientific.Core().AngleMode(), TAngleMode::amDegrees);
}

TEST_F(Copy, CtrlCWithAnEmptyDisplayKeepsTheClipboard)
{
    for (QWidget *form : {static_cast<QWidget *>(&scientific), static_cast<QWidget *>(&standard)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        ASSERT_EQ(Shown(form, "pnDisplay"), "");
        ASSERT_TRUE(testing::Activate(form));
        PressCtrlC(form);
        EXPECT_EQ(Clipboard(), kEarlier);
        form->hide();
    }
}

// Shift+C still types "C" (MS) and C alone still runs View > Scientific; the
// clipboard is not touched by either.
TEST_F(Copy, TheCKeyKeepsItsOtherMeanings)
{
    Click(&scientific, {"btn5"});
    ASSERT_TRUE(testing::Activate(&scientific));
    PressKey(&scientific, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    EXPECT_EQ(Shown(&scientific, "pnDisM"), "M");
    PressKey(&scientific, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    ASSERT_TRUE(scientific.Core().QEquationViewChecked());
    PressKey(&scientific, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_TRUE(scientific.Core().ScientificViewChecked()) << "C alone is View > Scientific";
    EXPECT_EQ(Clipboard(), kEarlier);
    scientific.hide();

    QSignalSpy switched(&standard, &TStandardForm::scientificRequested);
    Click(&standard, {"btn5"});
    ASSERT_TRUE(testing::Activate(&standard));
    PressKey(&standard, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    EXPECT_EQ(Shown(&standard, "pnDisM"), "M");
    EXPECT_EQ(switched.count(), 0);
    PressKey(&standard, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(switched.count(), 1) << "C alone is View > Scientific";
    EXPECT_EQ(Shown(&standard, "pnDisplay"), "5") << "C alone does not clear";
    EXPECT_EQ(Clipboard(), kEarlier);
    EXPECT_TRUE(dialogs.boxes.empty());
}

void PressCtrlV(QWidget *window)
{
    PressKey(window, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
}

// "1,000" copied from our display is one thousandth of nothing: it is 1, read
// as display text in either window; the same text from another program is
// refused as ambiguous.
TEST_F(Copy, OwnCopyReadsBackAsDisplayTextInEitherWindow)
{
    Click(&scientific, {"btn1", "btnComa", "btn0", "btn0", "btn0"});
    ASSERT_TRUE(testing::Activate(&scientific));
    PressCtrlC(&scientific);
    ASSERT_EQ(Clipboard(), "1,000");
    Click(&scientific, {"btnClear"});
    PressCtrlV(&scientific);
    EXPECT_EQ(Shown(&scientific, "pnDisplay"), "1");
    scientific.hide();

    ASSERT_TRUE(testing::Activate(&standard));
    PressKey(&standard, Qt::Key_Insert, Qt::ShiftModifier, QString());
    EXPECT_EQ(Shown(&standard, "pnDisplay"), "1") << "a copy from the other window is ours too";
    EXPECT_TRUE(dialogs.boxes.empty());

    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    Click(&standard, {"btnClear"});
    PressCtrlV(&standard);
    EXPECT_EQ(Shown(&standard, "pnDisplay"), "");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "Information");
    EXPECT_EQ(dialogs.boxes[0].text, "The clipboard text \"1,000\" could mean 1000 or 1. Nothing was pasted.");
}

// A pasted number enters as MR: the MR caption turns red, the memory stays;
// in the quadratic view it is the coefficient being entered.
TEST_F(Copy, PasteEntersAsMemoryRecall)
{
    Click(&scientific, {"btn4", "btnMS", "btn2", "btnAdd"});
    ASSERT_TRUE(testing::Activate(&scientific));
    QGuiApplication::clipboard()->setText(QStringLiteral("1 234,5"));
    PressCtrlV(&scientific);
    EXPECT_EQ(Shown(&scientific, "pnDisplay"), "1234,5");
    EXPECT_TRUE(scientific.Core().ButtonRed(TSciKey::skMR));
    EXPECT_EQ(Find<QPushButton>(&scientific, "btnMR")->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    Click(&scientific, {"btnEqual"});
    EXPECT_EQ(Shown(&scientific, "pnDisplay"), "1236,5");
    EXPECT_EQ(scientific.Core().Memory(), 4);

    PressKey(&scientific, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    ASSERT_TRUE(scientific.Core().QEquationViewChecked());
    QGuiApplication::clipboard()->setText(QStringLiteral("-2.5"));
    PressCtrlV(&scientific);
    Click(&scientific, {"btnNext"});
    EXPECT_EQ(scientific.Core().QEA(), -2.5L);
    EXPECT_TRUE(dialogs.boxes.empty());
}

} // namespace
} // namespace vesk
