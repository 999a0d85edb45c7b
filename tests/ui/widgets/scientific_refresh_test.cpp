// The scientific window's clicks and its mirror of the core: every click
// runs its operation once under the guard, and Refresh copies the core's
// view state (texts, red captions, enabled and shown controls, check marks,
// mode-control colours) into the widgets.
#include "ui/windows/scientificform.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/scientific_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::ControlOf;
using testing::Find;

using testing::kRed;
using testing::kBlue;
using testing::kBlack;

QString Text(TScientificForm &form, const char *name)
{
    return Find<QLabel>(&form, name)->text();
}

QPushButton *Key(TScientificForm &form, int index)
{
    return ControlOf<QPushButton>(form, static_cast<TSciControl>(index));
}

std::vector<std::string> RedKeys(TScientificForm &form)
{
    std::vector<std::string> red;
    for (int i = 0; i < kSciButtonCount; ++i)
        if (Key(form, i)->palette().color(QPalette::Active, QPalette::ButtonText) == kRed)
            red.push_back(Key(form, i)->objectName().toStdString());
    return red;
}

// Every widget agrees with the core.
void ExpectMirrorsCore(TScientificForm &form)
{
    const ScientificCalculator &core = form.Core();
    EXPECT_EQ(Text(form, "pnDisplay").toStdString(), core.DisplayText());
    EXPECT_EQ(Text(form, "pnDisM").toStdString(), core.MemoryText());
    EXPECT_EQ(Text(form, "pnDisBr").toStdString(), core.BracketText());
    EXPECT_EQ(Text(form, "lbQEValue").toStdString(), core.StepText());
    EXPECT_EQ(Text(form, "lbQENav").toStdString(), core.PhaseText());
    for (int i = 0; i < kSciButtonCount; ++i) {
        QPushButton *key = Key(form, i);
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_EQ(key->isEnabled(), core.ButtonEnabled(TSciKey(i)));
        EXPECT_EQ(key->palette().color(QPalette::Active, QPalette::ButtonText), core.ButtonRed(TSciKey(i)) ? kRed : kBlack);
    }
    for (const char *name : {"lbQENav", "lbQEValue", "btnPrev", "btnNext"})
        EXPECT_EQ(Find<QWidget>(&form, name)->isHidden(), !core.QuadControlsShown()) << name;
    // A shown label is as wide as its text.
    for (const char *name : {"lbQENav", "lbQEValue"})
        if (auto *label = Find<QWidget>(&form, name); !label->isHidden()) {
            EXPECT_EQ(label->width(), label->sizeHint().width()) << name;
        }
    EXPECT_EQ(Find<QWidget>(&form, "pnDisBr")->isEnabled(), core.BracketPanelEnabled());
    auto *inv = Find<QCheckBox>(&form, "cbInv");
    auto *hyp = Find<QCheckBox>(&form, "cbHyp");
    EXPECT_EQ(inv->isChecked(), core.InvChecked());
    EXPECT_EQ(hyp->isChecked(), core.HypChecked());
    EXPECT_EQ(inv->palette().color(QPalette::Active, QPalette::WindowText), core.InvChecked() ? kBlue : kBlack);
    EXPECT_EQ(hyp->palette().color(QPalette::Active, QPalette::WindowText), core.HypChecked() ? kBlue : kBlack);
    EXPECT_EQ(inv->isEnabled(), core.ModeControlsEnabled());
    EXPECT_EQ(hyp->isEnabled(), core.ModeControlsEnabled());
    const char *radios[] = {"rbDegrees", "rbRadians", "rbGradients"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = Find<QRadioButton>(&form, radios[i]);
        const bool selected = static_cast<int>(core.AngleMode()) == i;
        EXPECT_EQ(radio->isChecked(), selected) << radios[i];
        EXPECT_EQ(radio->palette().color(QPalette::Active, QPalette::WindowText), selected ? kBlue : kBlack)
            << radios[i];
        EXPECT_EQ(radio->isEnabled(), core.ModeControlsEnabled()) << radios[i];
    }
    EXPECT_EQ(Find<QAction>(&form, "mnScientific")->isChecked(), core.ScientificViewChecked());
    EXPECT_EQ(Find<QAction>(&form, "mnQEquation")->isChecked(), core.QEquationViewChecked());
    EXPECT_FALSE(Find<QAction>(&form, "mnStandard")->isChecked());
}

class ScientificRefresh : public ::testing::Test {
protected:
    QWidget *W(const char *name) { return Find<QWidget>(&form, name); }
    QString Display() { return Text(form, "pnDisplay"); }
    void Click(const std::vector<const char *> &names)
    {
        for (const char *name : names)
            QTest::mouseClick(W(name), Qt::LeftButton);
    }

    RecordingDialogService dialogs;
    TScientificForm form{dialogs};
};

TEST_F(ScientificRefresh, ClicksRunTheirKeysOnceAndMoveTheRedCaption)
{
    Click({"btn2", "btnAdd", "btn3", "btnMultiply", "btn4"});
    EXPECT_EQ(Display(), "4");
    EXPECT_EQ(RedKeys(form), std::vector<std::string>{"btn4"});
    Click({"btnEqual"});
    EXPECT_EQ(Display(), "14");
    EXPECT_EQ(RedKeys(form), std::vector<std::string>{"btnEqual"});
    Click({"btnClear"});
    EXPECT_EQ(RedKeys(form), std::vector<std::string>{"btnClear"});
    EXPECT_TRUE(dialogs.boxes.empty());
    ExpectMirrorsCore(form);
}

TEST_F(ScientificRefresh, RightBracketPaintsItsOwnCaptionRed)
{
    Click({"btn2", "btnMultiply", "btnLBracket", "btn3", "btnAdd", "btn4"});
    EXPECT_NE(Text(form, "pnDisBr"), "");
    Click({"btnRBracket"});
    EXPECT_EQ(Display(), "7");
    const std::vector<std::string> red = RedKeys(form);
    EXPECT_NE(std::find(red.begin(), red.end(), "btnRBracket"), red.end());
    EXPECT_EQ(std::find(red.begin(), red.end(), "btnLBracket"), red.end());
    ExpectMirrorsCore(form);
}

TEST_F(ScientificRefresh, ModeControlsFollowTheCoreWhenClicked)
{
    QTest::mouseClick(W("cbInv"), Qt::LeftButton);
    EXPECT_TRUE(form.Core().InvChecked());
    ExpectMirrorsCore(form);
    QTest::mouseClick(W("cbInv"), Qt::LeftButton);
    EXPECT_FALSE(form.Core().InvChecked());
    QTest::mouseClick(W("cbHyp"), Qt::LeftButton);
    EXPECT_TRUE(form.Core().HypChecked());
    QTest::mouseClick(W("rbGradients"), Qt::LeftButton);
    EXPECT_EQ(form.Core().AngleMode(), TAngleMode::amGrads);
    ExpectMirrorsCore(form);
    // A trigonometric key uses Hyp up; the core unchecks it and the box follows.
    Click({"btn1", "btnSin"});
    EXPECT_FALSE(form.Core().HypChecked());
    ExpectMirrorsCore(form);
}

TEST_F(ScientificRefresh, DisabledKeysIgnoreClicksInTheQuadraticView)
{
    Click({"btn1", "btn2"});
    Find<QAction>(&form, "mnQEquation")->trigger();
    EXPECT_EQ(Display(), "");
    EXPECT_TRUE(RedKeys(form).empty());
    Click({"btn5", "btnAdd", "btnSqrt", "cbInv", "rbRadians", "btnPrev"});
    EXPECT_EQ(Display(), "5");
    EXPECT_FALSE(form.Core().InvChecked());
    EXPECT_EQ(form.Core().AngleMode(), TAngleMode::amDegrees);
    Click({"btnNext"});
    EXPECT_EQ(Text(form, "lbQEValue"), "B:");
    EXPECT_EQ(W("lbQEValue")->width(), W("lbQEValue")->sizeHint().width());
    ExpectMirrorsCore(form);
}

// Qt checks a clicked check box or view command, and selects a clicked angle
// unit, by itself; a refresh puts back what the core holds, also when the
// core's view did not change.
TEST_F(ScientificRefresh, RefreshPutsBackChecksTheCoreDidNotMake)
{
    for (const char *name : {"cbInv", "cbHyp", "rbRadians", "rbGradients", "mnQEquation"}) {
        SCOPED_TRACE(name);
        QObject *control = Find<QObject>(&form, name);
        {
            const QSignalBlocker unheard(control); // the core hears nothing of it
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->setChecked(true);
            else
                qobject_cast<QAction *>(control)->setChecked(true);
        }
        form.Refresh();
        ExpectMirrorsCore(form);
    }
}

// A red key's palette is made from the client area's. When that changes, the
// keys that stay red take the new one at the next refresh, as do keys that
// turn red or black later.
TEST_F(ScientificRefresh, RedKeysFollowAChangedClientAreaPalette)
{
    Click({"btn2", "btnAdd", "btn3"});
    const QColor face(10, 20, 30);
    QPalette changed = form.centralWidget()->palette();
    changed.setColor(QPalette::Button, face);
    form.centralWidget()->setPalette(changed);
    form.Refresh();
    EXPECT_EQ(RedKeys(form), std::vector<std::string>{"btn3"});
    EXPECT_EQ(W("btn3")->palette().color(QPalette::Active, QPalette::Button), face);
    Click({"btnEqual"});
    EXPECT_EQ(RedKeys(form), std::vector<std::string>{"btnEqual"});
    for (const char *key : {"btn3", "btnEqual"})
        EXPECT_EQ(W(key)->palette().color(QPalette::Active, QPalette::Button), face) << key;
    ExpectMirrorsCore(form);
}

// A run-time error inside a click ends at the guard with its box; the window
// goes on working.
TEST_F(ScientificRefresh, RunTimeErrorOfAClickEndsInItsBox)
{
    Click({"btn1", "btn0", "btn0", "btn0", "btn0", "btn0", "btnEX"});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0], (RecordedBox{"VESK Calculator 2", "Floating point overflow."}));
    Click({"btnClear", "btn2", "btnAdd", "btn3", "btnEqual"});
    EXPECT_EQ(Display(), "5");
    ExpectMirrorsCore(form);
}

// Refresh after any sequence leaves every widget equal to the core, among
// them the roots of a quadratic equation, an error reset and a hidden Next.
TEST(ScientificMirror, RefreshMirrorsTheCoreAfterAnySequence)
{
    struct Row {
        bool quadratic; // starts in the quadratic-equation view
        const char *keys;
    };
    const Row rows[] = {
        {false, "12+(3*(4"}, {false, "9Cirgh"}, {false, "5/0\r"}, {false, "2*(3)"}, {false, "iS"},
        {false, "100000x"}, {false, "2((("}, {false, "7m"}, {true, "1"}, {true, "1m3m2m"}, {true, "1m3m2mmm"},
        {true, "1m0m5mm"}, {true, "1m2m3mm"}, {true, "1m3m2mmmc"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keys);
        RecordingDialogService dialogs;
        TScientificForm form(dialogs);
        if (row.quadratic)
            form.Core().mnQEquationClick();
        for (const char *c = row.keys; *c; ++c) {
            RunGuarded(dialogs, [&] { form.Core().DispatchKeyChar(*c); });
            form.Refresh();
        }
        ExpectMirrorsCore(form);
    }
}

} // namespace
} // namespace vesk
