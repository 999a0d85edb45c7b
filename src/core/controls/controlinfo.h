// One row of a window's control table: everything the program knows about a
// control that a user, the keyboard or the driver can reach. The forms build
// their widgets, keyboard map and accessible names from these rows, the
// driver and the tests read their tokens from them. No Qt.
#pragma once

#include <string_view>

namespace vesk {

enum class ControlKind : unsigned char { Key, CheckBox, RadioButton, Panel, Label, MenuCommand };

struct ControlInfo {
    ControlKind kind;
    std::string_view name;    // the control's object name, e.g. "btnSqrt"
    std::string_view caption; // as shown; "&" marks a menu's access key; empty for the square-root picture
    std::string_view token;   // the driver's token; empty for a panel or label, which the driver reads
    std::string_view typed;   // the characters that type it (none, one or several; "\r" is Enter)
    std::string_view shortcut; // a menu command's shortcut, e.g. "Ctrl+E" or "T"
    std::string_view hint;    // the tool tip
    std::string_view spoken;  // the name a screen reader speaks; empty: the caption
    int left, top, width, height; // in the client area; zero for a menu command
    std::string_view menu;    // a menu command's menu (a row of the window's menu list)
};

// A menu of a window's menu bar.
struct MenuInfo {
    std::string_view name;    // e.g. "mnView"
    std::string_view caption; // e.g. "&View"
};

// The row whose token is token, or nullptr.
template <class Table>
constexpr const ControlInfo *FindToken(const Table &table, std::string_view token)
{
    if (token.empty())
        return nullptr;
    for (const ControlInfo &row : table)
        if (row.token == token)
            return &row;
    return nullptr;
}

// The row typed by character c, or nullptr.
template <class Table>
constexpr const ControlInfo *FindTyped(const Table &table, char c)
{
    if (c == 0)
        return nullptr;
    for (const ControlInfo &row : table)
        if (row.typed.find(c) != std::string_view::npos)
            return &row;
    return nullptr;
}

// The control of a row of table (its index in the table as the window's
// control enumeration), or Control::Count for no row.
template <class Control, class Table>
constexpr Control ControlOfRow(const Table &table, const ControlInfo *row)
{
    return row ? static_cast<Control>(row - table.data()) : Control::Count;
}

} // namespace vesk
