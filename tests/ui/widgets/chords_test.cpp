// Chords in both calculator windows: while Ctrl, Alt or Meta is held no
// character reaches the keyboard map and Enter does nothing; the menus' access
// keys open their menus; a character typed with AltGr is a typed character.
#include "scientific_support.h"

#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "ui/windows/scientificform.h"
#include "core/standard/controls.h"
#include "ui/windows/standardform.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>

namespace vesk {
namespace {

using testing::Find;
using testing::PressKey;

// Everything of a window that a typed character can change, as one text.
std::string State(const ScientificCalculator &core, const RecordingDialogService &dialogs)
{
    std::ostringstream out;
    out << "display '" << core.DisplayText() << "' memory '" << core.MemoryText() << "' brackets '"
        << core.BracketText() << "' step '" << core.StepText() << "' inv " << core.InvChecked() << " hyp "
        << core.HypChecked() << " angle " << int(core.AngleMode()) << " views " << core.ScientificViewChecked()
        << core.QEquationViewChecked() << " highlight " << int(core.HighlightKey()) << " last "
        << int(core.LastKey()) << " pending " << int(core.PendingOp()) << " boxes " << dialogs.boxes.size();
    return out.str();
}

std::string State(const StandardCalculator &core, const RecordingDialogService &dialogs)
{
    std::ostringstream out;
    out << "display '" << core.DisplayText() << "' memory '" << core.MemoryText() << "' highlight "
        << int(core.HighlightKey()) << " last " << int(core.LastKey()) << " pending " << int(core.PendingOp())
        << " comma " << core.HasComma() << " boxes " << dialogs.boxes.size();
    return out.str();
}

// A freshly started, active window of either kind, with "1+2" fed to its core.
template <class Form>
struct Window {
    Window()
    {
        for (char c : std::string("1+2"))
            Type(c);
        form.Refresh();
        active = testing::Activate(&form);
    }
    void Type(char c)
    {
        if constexpr (std::is_same_v<Form, TScientificForm>)
            form.Core().DispatchKeyChar(c);
        else
            form.Core().FormKeyPress(c);
    }
    std::string Now() const { return State(form.Core(), dialogs); }

    RecordingDialogService dialogs;
    Form form{dialogs};
    bool active = false;
};

// Whether the window's keyboard map has an entry for c.
bool InScientificMap(char c)
{
    return SciControlForChar(c) != TSciControl::Count;
}

bool InStandardMap(char c)
{
    return StdKeyForChar(c) != TStdKey::stdNone;
}

// Key presses as X11 reports them: the text is the character the key types
// (a control character for Ctrl and a letter). None may type anything.
struct Chord {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kMeta = Qt::MetaModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const Chord kChords[] = {
    {"Alt+5", Qt::Key_5, kAlt, "5"},
    {"Alt+B (BackSpace)", Qt::Key_B, kAlt, "b"},
    {"Alt+Shift+C (MS)", Qt::Key_C, kAlt | kShift, "C"},
    {"Alt+Shift+S (square root)", Qt::Key_S, kAlt | kShift, "S"},
    {"Alt+Shift+V (M+)", Qt::Key_V, kAlt | kShift, "V"},
    {"Alt+. (comma)", Qt::Key_Period, kAlt, "."},
    {"Alt++", Qt::Key_Plus, kAlt | kShift, "+"},
    {"Alt+@ (x^2)", Qt::Key_At, kAlt | kShift, "@"},
    {"Alt+R (Rad)", Qt::Key_R, kAlt, "r"},
    {"Alt+I (Inv)", Qt::Key_I, kAlt, "i"},
    {"Alt+M (Next)", Qt::Key_M, kAlt, "m"},
    {"Ctrl+. (comma)", Qt::Key_Period, kCtrl, "."},
    {"Ctrl+, (comma)", Qt::Key_Comma, kCtrl, ","},
    {"Ctrl+5", Qt::Key_5, kCtrl, "5"},
    {"Ctrl+*", Qt::Key_Asterisk, kCtrl | kShift, "*"},
    {"Ctrl+M (carriage return)", Qt::Key_M, kCtrl, "\r"},
    {"Ctrl+Shift+S", Qt::Key_S, kCtrl | kShift, "S"},
    {"Ctrl+Enter", Qt::Key_Return, kCtrl, "\r"},
    {"Alt+Enter", Qt::Key_Return, kAlt, "\r"},
    {"Ctrl+Enter on the keypad", Qt::Key_Enter, kCtrl | Qt::KeypadModifier, "\r"},
    {"Meta+5", Qt::Key_5, kMeta, "5"},
    {"Meta+Enter", Qt::Key_Return, kMeta, "\r"},
    {"Ctrl+Alt+Shift+S", Qt::Key_S, kCtrl | kAlt | kShift, "S"},
    {"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, "\b"},
    {"Alt+Escape", Qt::Key_Escape, kAlt, "\x1b"},
    {"Ctrl+Delete", Qt::Key_Delete, kCtrl, "\x7f"},
    {"Ctrl+=", Qt::Key_Equal, kCtrl, "="},
};

// Each chord leaves the window as it was, and opens no menu; the same key
// press without the chord is typed, where the map knows its character.
template <class Form>
void ExpectChordsTypeNothing(bool (*inMap)(char), const char *focusHolder = nullptr)
{
    for (const Chord &chord : kChords) {
        SCOPED_TRACE(chord.name);
        Window<Form> w;
        ASSERT_TRUE(w.active);
        if (focusHolder)
            Find<QWidget>(&w.form, focusHolder)->setFocus();
        const std::string before = w.Now();
        PressKey(&w.form, chord.key, chord.modifiers, QString::fromLatin1(chord.text));
        EXPECT_EQ(w.Now(), before);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        if (!inMap(chord.text[0]))
            continue;
        Window<Form> bare;
        ASSERT_TRUE(bare.active);
        const Qt::KeyboardModifiers withoutChord = chord.modifiers & ~(kAlt | kCtrl | kMeta);
        PressKey(&bare.form, chord.key, withoutChord, QString::fromLatin1(chord.text));
        EXPECT_NE(bare.Now(), before) << "the same key without the chord should have been typed";
    }
}

TEST(Chords, TypeNothingInTheStandardWindow)
{
    ExpectChordsTypeNothing<TStandardForm>(InStandardMap);
}

TEST(Chords, TypeNothingInTheScientificWindow)
{
    ExpectChordsTypeNothing<TScientificForm>(InScientificMap);
}

TEST(Chords, TypeNothingWhileAModeControlHasTheFocus)
{
    ExpectChordsTypeNothing<TScientificForm>(InScientificMap, "cbInv");
}

// Alt and a menu's access letter opens that menu and types nothing; the
// standard window's View menu has no access letter.
TEST(Chords, AccessKeysOpenTheirMenus)
{
    struct Row {
        bool scientific;
        Qt::Key key;
        const char *text;
        const char *menu; // nullptr: no menu opens
    };
    const Row rows[] = {
        {true, Qt::Key_F, "f", "mnFile"},  {true, Qt::Key_V, "v", "mnView"},
        {true, Qt::Key_H, "h", "mnHelp"},  {false, Qt::Key_H, "h", "mnHelp"},
        {false, Qt::Key_V, "v", nullptr},  {false, Qt::Key_F, "f", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.scientific ? "scientific" : "standard") + " Alt+" + row.text);
        Window<TScientificForm> sci;
        Window<TStandardForm> standard;
        QWidget *form = row.scientific ? static_cast<QWidget *>(&sci.form) : static_cast<QWidget *>(&standard.form);
        ASSERT_TRUE(testing::Activate(form));
        const std::string before = row.scientific ? sci.Now() : standard.Now();
        PressKey(form, row.key, kAlt, QString::fromLatin1(row.text));
        QWidget *popup = QApplication::activePopupWidget();
        if (row.menu) {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup, Find<QMenu>(form, row.menu));
        } else {
            EXPECT_EQ(popup, nullptr);
        }
        if (popup)
            popup->close();
        EXPECT_EQ(row.scientific ? sci.Now() : standard.Now(), before);
    }
}

// AltGr is no chord: X11 reports it as GroupSwitch (AltGr+Q types "@" on a
// German keyboard), and its character reaches the map. The key code is the
// character's, so the Q shortcut does not take it.
TEST(Chords, CharactersTypedWithAltGrReachTheMap)
{
    Window<TScientificForm> sci;
    ASSERT_TRUE(sci.active);
    PressKey(&sci.form, Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@"));
    EXPECT_EQ(sci.form.Core().DisplayText(), "4") << "x^2 of 2";
    EXPECT_EQ(sci.form.Core().HighlightKey(), TSciKey::skX2);
    EXPECT_TRUE(sci.form.Core().ScientificViewChecked());

    Window<TStandardForm> standard;
    ASSERT_TRUE(standard.active);
    PressKey(&standard.form, Qt::Key_Asterisk, Qt::GroupSwitchModifier, QStringLiteral("*"));
    PressKey(&standard.form, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    PressKey(&standard.form, Qt::Key_Return, Qt::GroupSwitchModifier, QStringLiteral("\r"));
    EXPECT_EQ(standard.form.Core().DisplayText(), "15") << "1 + 2 X 5 =, left to right";
}

} // namespace
} // namespace vesk
