// The menu bars of both windows give the keyboard back when a menu closes:
// after a menu opened with the mouse or an access key is closed with Escape,
// or after Alt alone, the typed keys reach the calculator, and Enter runs "="
// instead of opening the menu again. Real key and mouse events, with the
// program's style, which keeps a menu bar from holding the keyboard.
#include "scientific_support.h"

#include "core/dialogs/dialogs.h"
#include "ui/app/application.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using testing::Find;
using testing::PressKey;

enum class Opening { Mouse, AccessKey, AltAlone };

struct Row {
    const char *name;
    bool scientific;
    Opening opening;
    const char *menu;  // the menu opened (its access letter for AccessKey)
    char accessLetter;
};

const Row kRows[] = {
    {"scientific window: View clicked, Escape", true, Opening::Mouse, "mnView", 0},
    {"scientific window: File clicked, Escape", true, Opening::Mouse, "mnFile", 0},
    {"scientific window: Alt+V, Escape", true, Opening::AccessKey, "mnView", 'v'},
    {"scientific window: Alt+H, Escape", true, Opening::AccessKey, "mnHelp", 'h'},
    {"scientific window: Alt alone", true, Opening::AltAlone, nullptr, 0},
    {"standard window: View clicked, Escape", false, Opening::Mouse, "mnView", 0},
    {"standard window: Alt+H, Escape", false, Opening::AccessKey, "mnHelp", 'h'},
    {"standard window: Alt alone", false, Opening::AltAlone, nullptr, 0},
};

// Opens the row's menu as a person does and closes it with Escape.
void OpenAndClose(QMainWindow *form, const Row &row)
{
    switch (row.opening) {
    case Opening::Mouse: {
        QMenuBar *bar = form->menuBar();
        const QRect title = bar->actionGeometry(Find<QMenu>(form, row.menu)->menuAction());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
        break;
    }
    case Opening::AccessKey: {
        const char upper = static_cast<char>(row.accessLetter - 'a' + 'A');
        PressKey(form, static_cast<Qt::Key>(upper), Qt::AltModifier, QString(QChar::fromLatin1(row.accessLetter)));
        break;
    }
    case Opening::AltAlone:
        QTest::sendKeyEvent(QTest::Press, form->windowHandle(), Qt::Key_Alt, QString(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, form->windowHandle(), Qt::Key_Alt, QString(), Qt::NoModifier);
        return;
    }
    ASSERT_EQ(QApplication::activePopupWidget(), Find<QMenu>(form, row.menu)) << "the menu did not open";
    // The open menu takes Escape first.
    PressKey(form, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape did not close the menu";
}

TEST(MenuKeyboard, AfterAMenuClosesTheKeysReachTheCalculator)
{
    InstallProgramStyle();
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        RecordingDialogService dialogs;
        TScientificForm scientific(dialogs);
        TStandardForm standard(dialogs);
        QMainWindow *form = row.scientific ? static_cast<QMainWindow *>(&scientific) : &standard;
        QSignalSpy toStandard(&scientific, &TScientificForm::standardRequested);
        QSignalSpy toScientific(&standard, &TStandardForm::scientificRequested);
        ASSERT_TRUE(testing::Activate(form));

        OpenAndClose(form, row);
        EXPECT_FALSE(form->menuBar()->hasFocus()) << "the menu bar kept the keyboard";
        testing::TypeText(form, "2+3\r");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened again";
        const std::string display =
            row.scientific ? scientific.Core().DisplayText() : standard.Core().DisplayText();
        EXPECT_EQ(display, "5");
        // A second Enter would run the menu's first command in a reopened menu.
        testing::TypeChar(form, '\r');
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(toStandard.count() + toScientific.count(), 0) << "the window switched";
        EXPECT_TRUE(scientific.Core().ScientificViewChecked());
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// The access letters after the menu closed are typed characters: "h" checks
// Hyp in the scientific window; "i" checks Inv.
TEST(MenuKeyboard, TheLetterAfterAnAccessKeyIsTyped)
{
    InstallProgramStyle();
    RecordingDialogService dialogs;
    TScientificForm form(dialogs);
    ASSERT_TRUE(testing::Activate(&form));
    PressKey(&form, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    PressKey(&form, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    testing::TypeText(&form, "hi");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(form.Core().HypChecked());
    EXPECT_TRUE(form.Core().InvChecked());
}

} // namespace
} // namespace vesk
