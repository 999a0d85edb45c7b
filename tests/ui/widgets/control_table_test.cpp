// Both windows against their control tables: every row's control exists
// once under its name, with its caption, place, hint and spoken name, menu
// commands in their menu with their shortcut, and each typed character does
// through the keyboard what a click on its control does.
#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "core/standard/controls.h"
#include "ui/parts/textpanel.h"
#include "ui/parts/utf8text.h"
#include "ui/widgets/scientific_support.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace vesk {
namespace {

// The row's control, as form gives it by its control enum, checked against
// the row: the one object of the window named after the row.
void ExpectRow(QMainWindow &form, QObject *control, const ControlInfo &row, std::span<const MenuInfo> menus)
{
    SCOPED_TRACE(std::string(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(form.findChildren<QObject *>(FromStd(row.name)), QList<QObject *>{control});
    if (row.kind == ControlKind::MenuCommand) {
        auto *action = qobject_cast<QAction *>(control);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), FromStd(row.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence::fromString(FromStd(row.shortcut)));
        auto *menu = qobject_cast<QMenu *>(action->parent());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), FromStd(row.menu));
        EXPECT_TRUE(menu->actions().contains(action));
        bool listed = false;
        for (const MenuInfo &info : menus)
            if (info.name == row.menu) {
                listed = true;
                EXPECT_EQ(menu->title(), FromStd(info.caption));
            }
        EXPECT_TRUE(listed);
        return;
    }
    auto *widget = qobject_cast<QWidget *>(control);
    ASSERT_NE(widget, nullptr);
    const QPoint place = widget->mapTo(form.centralWidget(), QPoint(0, 0));
    EXPECT_EQ(place, QPoint(row.left, row.top));
    EXPECT_EQ(widget->height(), row.height);
    // The quadratic view's labels take the width of their text when shown.
    if (row.kind != ControlKind::Label) {
        EXPECT_EQ(widget->width(), row.width);
    }
    EXPECT_EQ(widget->toolTip(), FromStd(row.hint));
    switch (row.kind) {
    case ControlKind::Key:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        EXPECT_EQ(qobject_cast<QAbstractButton *>(widget)->text(), FromStd(row.caption));
        EXPECT_EQ(widget->accessibleName(), FromStd(row.spoken.empty() ? row.caption : row.spoken));
        EXPECT_FALSE(widget->accessibleName().isEmpty());
        break;
    case ControlKind::Panel:
        EXPECT_NE(dynamic_cast<TextPanel *>(widget), nullptr);
        EXPECT_EQ(widget->accessibleName(), FromStd(row.spoken));
        break;
    case ControlKind::Label:
        EXPECT_NE(qobject_cast<QLabel *>(widget), nullptr);
        break;
    case ControlKind::MenuCommand:
        break;
    }
}

TEST(ControlTable, ScientificWindowHasEveryRow)
{
    RecordingDialogService dialogs;
    TScientificForm form{dialogs};
    for (int i = 0; i < kSciControlCount; ++i)
        ExpectRow(form, form.Control(static_cast<TSciControl>(i)), kSciControls[i], kSciMenus);
}

TEST(ControlTable, StandardWindowHasEveryRow)
{
    RecordingDialogService dialogs;
    TStandardForm form{dialogs};
    for (int i = 0; i < kStdControlCount; ++i)
        ExpectRow(form, form.Control(static_cast<TStdControl>(i)), kStdControls[i], kStdMenus);
}

// What a typed character or a click can change in the scientific window.
std::string Shown(const TScientificForm &form)
{
    const ScientificCalculator &core = form.Core();
    return core.DisplayText() + "|" + core.MemoryText() + "|" + core.BracketText() + "|" + core.StepText() + "|"
           + core.PhaseText() + "|" + std::to_string(core.InvChecked()) + std::to_string(core.HypChecked())
           + std::to_string(static_cast<int>(core.AngleMode())) + std::to_string(core.QEquationViewChecked()) + "|"
           + std::to_string(static_cast<int>(core.HighlightKey()));
}

std::string Shown(const TStandardForm &form)
{
    const StandardCalculator &core = form.Core();
    return core.DisplayText() + "|" + core.MemoryText() + "|" + std::to_string(static_cast<int>(core.HighlightKey()));
}

// The index of the row named name.
int Row(const TScientificForm *, const std::string &name)
{
    for (int i = 0; i < kSciControlCount; ++i)
        if (kSciControls[i].name == name)
            return i;
    return -1;
}

int Row(const TStandardForm *, const std::string &name)
{
    for (int i = 0; i < kStdControlCount; ++i)
        if (kStdControls[i].name == name)
            return i;
    return -1;
}

// Each typed character of a row, typed through the window's keyboard, does
// what Click on the row's control does, after the same start, and changes
// what the window shows. start(row) names the controls clicked first.
template <class Form, class Control, class Start>
void ExpectTypedLikeClick(std::span<const ControlInfo> rows, Start start)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlInfo &row = rows[i];
        for (const char typed : row.typed) {
            SCOPED_TRACE(std::string(row.name) + ", typed code " + std::to_string(static_cast<int>(typed)));
            RecordingDialogService typedDialogs, clickedDialogs;
            Form byKeyboard{typedDialogs}, byClick{clickedDialogs};
            for (Form *form : {&byKeyboard, &byClick})
                for (const std::string &name : start(row))
                    form->Click(static_cast<Control>(Row(form, name)));
            ASSERT_TRUE(testing::Activate(&byKeyboard));
            const std::string before = Shown(byKeyboard);
            testing::TypeChar(&byKeyboard, typed);
            byClick.Click(static_cast<Control>(i));
            EXPECT_EQ(Shown(byKeyboard), Shown(byClick));
            EXPECT_NE(Shown(byKeyboard), before);
            EXPECT_EQ(typedDialogs.boxes.size(), clickedDialogs.boxes.size());
        }
    }
}

TEST(ControlTable, ScientificTypedCharactersClickTheirControl)
{
    ExpectTypedLikeClick<TScientificForm, TSciControl>(kSciControls, [](const ControlInfo &row) {
        // Next and Prev in the quadratic view; otherwise an angle unit other than
        // the row's; an open bracket for ")".
        if (row.name == "btnNext")
            return std::vector<std::string>{"mnQEquation", "btn7"};
        if (row.name == "btnPrev") // at the first root, where Prev is enabled
            return std::vector<std::string>{"mnQEquation", "btn1", "btnNext", "btn2", "btnNext", "btn1", "btnNext",
                                            "btnNext"};
        return std::vector<std::string>{row.name == "rbGradients" ? "rbRadians" : "rbGradients", "btnLBracket", "btn7"};
    });
}

TEST(ControlTable, StandardTypedCharactersClickTheirControl)
{
    ExpectTypedLikeClick<TStandardForm, TStdControl>(kStdControls, [](const ControlInfo &) {
        return std::vector<std::string>{"btn7", "btnMS", "btnPlus", "btn2"};
    });
}

} // namespace
} // namespace vesk
