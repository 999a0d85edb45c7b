// readmekeys: holds the README's two key tables against the program, through
// vesk-keys, so that they cannot drift from what the keys do.
//
//   readmekeys VESK-KEYS README.md
//
// The typed-character table ("| character | standard window | scientific
// window |") names, for each character, the key it runs in each window, or
// "—" for none; characters are listed in backticks (`0` … `9` is a range),
// Enter by its name, and each window cell lists as many key tokens, or one
// for all. Every character not listed must do nothing.
// The shortcut table ("| key press | standard window | scientific window |")
// names, for each key press in backticks, its menu command ("View > Standard"
// is the token View>Standard, "View > Quadratic Equation" View>Quadratic), or
// what it does that the driver does not show ("opens the File menu", "copies
// the display text": no change of state), "pastes ..." (a number from the
// clipboard, entering as MR does), or "—" for no shortcut.
// The keyboard-key table ("| keyboard key | standard window | scientific
// window |") names, for the keyboard's Backspace, Escape and Delete keys in
// backticks, the key each runs in each window, or "—" for none; a key it does
// not list must do nothing.
//
// Each claim is a pair of cases from the same start: a character typed or a
// key pressed, and what the tables say it does (a click on the named key, the
// menu command, or nothing); both must print the same line. The key presses
// checked are every letter key alone, with Shift, with Ctrl and with Alt, and
// Ctrl and Alt with every other printable character and with Enter: a letter
// key alone types its small letter and with Shift its capital, a chord types
// nothing, unless the shortcut table says otherwise. Each named key must
// change something from one of its starts, so no claim holds by accident.
// Exit status 0 when every claim held, 1 when one did not, 2 when the tables
// cannot be read or the driver cannot run.
#include "rundriver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kEllipsis = "\xE2\x80\xA6"; // …
const std::string kDash = "\xE2\x80\x94";     // —

enum Window { kStandard, kScientific };
const char *const kWindowNames[] = {"standard", "scientific"};

std::string Trim(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of a table row "| a | b | c |".
std::vector<std::string> Cells(const std::string &row)
{
    std::vector<std::string> cells;
    std::size_t start = row.find('|');
    while (start != std::string::npos) {
        const std::size_t end = row.find('|', start + 1);
        if (end == std::string::npos)
            break;
        cells.push_back(Trim(row.substr(start + 1, end - start - 1)));
        start = end;
    }
    return cells;
}

// The rows of the table whose header row is header, or nothing.
std::optional<std::vector<std::vector<std::string>>> Table(const std::vector<std::string> &lines,
                                                           const std::string &header)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]) != header)
            continue;
        std::vector<std::vector<std::string>> rows;
        for (std::size_t k = i + 2; k < lines.size() && Trim(lines[k]).rfind('|', 0) == 0; ++k)
            rows.push_back(Cells(lines[k]));
        return rows;
    }
    return std::nullopt;
}

// The backticked items of a cell in order; "`a` … `d`" stands for a b c d.
std::optional<std::vector<std::string>> Items(const std::string &cell, std::string &error)
{
    std::vector<std::string> items;
    bool range = false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = cell.find('`', pos);
        const std::string between = Trim(cell.substr(pos, open == std::string::npos ? std::string::npos : open - pos));
        if (open == std::string::npos)
            break;
        range = !items.empty() && between == kEllipsis;
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            error = "an unclosed ` in '" + cell + "'";
            return std::nullopt;
        }
        const std::string item = cell.substr(open + 1, close - open - 1);
        if (range) {
            const std::string &from = items.back();
            if (from.size() != 1 || item.size() != 1 || from[0] >= item[0]) {
                error = "a range of single characters is written `a` … `b`: '" + cell + "'";
                return std::nullopt;
            }
            for (char c = static_cast<char>(from[0] + 1); c < item[0]; ++c)
                items.emplace_back(1, c);
        }
        items.push_back(item);
        pos = close + 1;
    }
    return items;
}

// What a shortcut-table cell says a key press does.
struct Shortcut {
    enum Kind { None, Command, Unseen, Paste } kind = None; // Unseen: nothing the driver shows
    std::string token;                               // Command: the driver's menu token
};

std::optional<Shortcut> ReadShortcut(const std::string &cell, std::string &error)
{
    Shortcut shortcut;
    if (cell.rfind(kDash, 0) == 0)
        return shortcut;
    if (cell.rfind("pastes ", 0) == 0) {
        shortcut.kind = Shortcut::Paste;
        return shortcut;
    }
    if (cell.rfind("opens the ", 0) == 0 || cell.rfind("copies ", 0) == 0) {
        shortcut.kind = Shortcut::Unseen;
        return shortcut;
    }
    const std::size_t arrow = cell.find(" > ");
    if (arrow != std::string::npos && arrow > 0) {
        const std::string menu = cell.substr(0, arrow);
        const std::string item = cell.substr(arrow + 3, cell.find(' ', arrow + 3) - (arrow + 3));
        if (menu.find(' ') == std::string::npos && !item.empty()) {
            shortcut.kind = Shortcut::Command;
            shortcut.token = menu + ">" + item;
            return shortcut;
        }
    }
    error = "cannot read the shortcut cell '" + cell + "'";
    return std::nullopt;
}

// The keyboard keys the driver presses by name (press:Backspace).
const std::array<std::string, 3> kKeyboardKeys = {"Backspace", "Escape", "Delete"};

struct Tables {
    std::array<std::map<char, std::string>, 2> typed;             // character -> key token
    std::array<std::map<std::string, std::string>, 2> keyboard;   // keyboard key -> key token
    std::array<std::map<std::string, Shortcut>, 2> shortcuts;     // key press -> what it does
    std::set<std::string> shortcutRows;
};

std::optional<Tables> ReadTables(const std::vector<std::string> &lines, std::string &error)
{
    Tables tables;
    const auto typedRows = Table(lines, "| character | standard window | scientific window |");
    const auto shortcutRows = Table(lines, "| key press | standard window | scientific window |");
    const auto keyboardRows = Table(lines, "| keyboard key | standard window | scientific window |");
    if (!typedRows || !shortcutRows || !keyboardRows) {
        error = "the typed-character table, the shortcut table or the keyboard-key table is missing";
        return std::nullopt;
    }
    for (const std::vector<std::string> &row : *keyboardRows) {
        const auto names = Items(row.empty() ? std::string() : row[0], error);
        if (!names || names->empty() || row.size() != 3) {
            error = "a keyboard-key row is `key` ... | standard | scientific";
            return std::nullopt;
        }
        for (const std::string &name : *names)
            if (std::find(kKeyboardKeys.begin(), kKeyboardKeys.end(), name) == kKeyboardKeys.end()) {
                error = "the keyboard key `" + name + "` is not one this check presses";
                return std::nullopt;
            }
        for (Window window : {kStandard, kScientific}) {
            const std::string &cell = row[window == kStandard ? 1 : 2];
            if (cell.rfind(kDash, 0) == 0)
                continue;
            auto keys = Items(cell, error);
            if (!keys)
                return std::nullopt;
            if (keys->size() != names->size() && keys->size() != 1) {
                error = "the cell '" + cell + "' names " + std::to_string(keys->size()) + " keys for "
                        + std::to_string(names->size()) + " keyboard keys";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < names->size(); ++i)
                if (!tables.keyboard[window].emplace((*names)[i], (*keys)[keys->size() == 1 ? 0 : i]).second) {
                    error = "the keyboard key `" + (*names)[i] + "` is listed twice";
                    return std::nullopt;
                }
        }
    }
    std::set<char> listed;
    for (const std::vector<std::string> &row : *typedRows) {
        if (row.size() != 3) {
            error = "a typed-character row needs three cells";
            return std::nullopt;
        }
        std::vector<std::string> characters;
        if (row[0] == "Enter") {
            characters = {"\r"};
        } else {
            auto items = Items(row[0], error);
            if (!items)
                return std::nullopt;
            characters = *items;
        }
        for (const std::string &c : characters) {
            if (c.size() != 1 || !listed.insert(c[0]).second) {
                error = "'" + c + "' is no single character or is listed twice";
                return std::nullopt;
            }
        }
        for (Window window : {kStandard, kScientific}) {
            const std::string &cell = row[window == kStandard ? 1 : 2];
            if (cell.rfind(kDash, 0) == 0)
                continue;
            auto keys = Items(cell, error);
            if (!keys)
                return std::nullopt;
            if (keys->size() != characters.size() && keys->size() != 1) {
                error = "the cell '" + cell + "' names " + std::to_string(keys->size()) + " keys for "
                        + std::to_string(characters.size()) + " characters";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < characters.size(); ++i)
                tables.typed[window][characters[i][0]] = (*keys)[keys->size() == 1 ? 0 : i];
        }
    }
    for (const std::vector<std::string> &row : *shortcutRows) {
        auto press = Items(row.empty() ? std::string() : row[0], error);
        if (!press || press->size() != 1 || row.size() != 3) {
            error = "a shortcut row is `key press` | standard | scientific";
            return std::nullopt;
        }
        tables.shortcutRows.insert(press->front());
        for (Window window : {kStandard, kScientific}) {
            auto shortcut = ReadShortcut(row[window == kStandard ? 1 : 2], error);
            if (!shortcut)
                return std::nullopt;
            tables.shortcuts[window][press->front()] = *shortcut;
        }
    }
    return tables;
}

struct Claim {
    std::string what;
    std::string press;     // the case with the key press
    std::string reference; // the case with what the tables say it does
};

class Claims {
public:
    explicit Claims(const Tables &tables) : FTables(tables) {}

    std::vector<Claim> list;
    std::set<std::string> checkedPresses;
    // For each character's key: the cases that click it after each start, and
    // the starts alone.
    struct KeyClicks {
        std::string what;
        std::vector<std::pair<std::string, std::string>> cases;
    };
    std::vector<KeyClicks> keyClicks;

    // The case lines that start each window: in both windows a pending
    // operation; the second start also with Grad, Inv, Hyp, an open bracket
    // and a comma. Next and Prev are only clickable in the quadratic view.
    static std::vector<std::string> Starts(Window window, const std::string &key)
    {
        if (window == kStandard)
            return {"View>Standard 1 2 + 3", "View>Standard 4 MS 5 X 6 ,"};
        if (key == ">>" || key == "<<")
            return {"View>Quadratic 1 >> 3 +/- >> 2 >>"};
        return {"1 2 + 3", "Grad Inv Hyp 4 5 X ( 6"};
    }

    void Typed(Window window, char c)
    {
        const auto found = FTables.typed[window].find(c);
        const std::string key = found == FTables.typed[window].end() ? std::string() : found->second;
        const std::string typed = c == '\r' ? "Enter" : "'" + std::string(1, c) + "'";
        const std::string what = std::string(kWindowNames[window]) + " window: typed " + Shown(c) + " runs "
                                 + (key.empty() ? "nothing" : "`" + key + "`");
        KeyClicks clicks{what, {}};
        for (const std::string &start : Starts(window, key)) {
            const std::string then = key.empty() ? start : start + " " + key;
            list.push_back({what, start + " " + typed, then});
            clicks.cases.emplace_back(then, start);
        }
        if (!key.empty())
            keyClicks.push_back(clicks);
    }

    // One of the keyboard's own keys (press:Backspace): it runs the key the
    // keyboard-key table names, or nothing.
    void Keyboard(Window window, const std::string &name)
    {
        const auto found = FTables.keyboard[window].find(name);
        const std::string key = found == FTables.keyboard[window].end() ? std::string() : found->second;
        const std::string what = std::string(kWindowNames[window]) + " window: the keyboard's " + name
                                 + " key runs " + (key.empty() ? "nothing" : "`" + key + "`");
        KeyClicks clicks{what, {}};
        for (const std::string &start : Starts(window, key)) {
            const std::string then = key.empty() ? start : start + " " + key;
            list.push_back({what, start + " press:" + name, then});
            clicks.cases.emplace_back(then, start);
        }
        if (!key.empty())
            keyClicks.push_back(clicks);
    }

    // A key press; by default it types typed (0: nothing).
    void Press(Window window, const std::string &press, char typed)
    {
        checkedPresses.insert(press);
        const auto row = FTables.shortcuts[window].find(press);
        const std::string what = std::string(kWindowNames[window]) + " window: " + press;
        if (row != FTables.shortcuts[window].end() && row->second.kind == Shortcut::Paste) {
            // A pasted number enters as MR enters the memory value: 0 in
            // memory and 0 on the clipboard give the same state.
            const std::string start = Starts(window, "").front() + " clip:0";
            list.push_back({what + " pastes as MR recalls", start + " press:" + press, start + " MR"});
            return;
        }
        if (row != FTables.shortcuts[window].end() && row->second.kind != Shortcut::None) {
            const std::string start = Starts(window, "").front();
            const bool command = row->second.kind == Shortcut::Command;
            list.push_back({what + (command ? " runs " + row->second.token : " changes nothing shown"),
                            start + " press:" + press, command ? start + " " + row->second.token : start});
            return;
        }
        const auto found = FTables.typed[window].find(typed);
        const std::string key = typed == 0 || found == FTables.typed[window].end() ? std::string() : found->second;
        const std::string start = Starts(window, key).front();
        if (key.empty())
            list.push_back({what + " does nothing", start + " press:" + press, start});
        else
            list.push_back({what + " types " + Shown(typed) + ": `" + key + "`", start + " press:" + press,
                            start + " " + key});
    }

private:
    static std::string Shown(char c)
    {
        if (c == '\r')
            return "Enter";
        if (std::isprint(static_cast<unsigned char>(c)))
            return "'" + std::string(1, c) + "'";
        return "the character " + std::to_string(static_cast<int>(c));
    }

    const Tables &FTables;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: readmekeys VESK-KEYS README.md\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "readmekeys: cannot read " << argv[2] << "\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string error;
    const std::optional<Tables> tables = ReadTables(lines, error);
    if (!tables) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 2;
    }

    Claims claims(*tables);
    for (Window window : {kStandard, kScientific}) {
        // Every character a token can carry (no blank, tab or line break),
        // and Enter. The control characters 8, 27 and 127 typed alone are no
        // key press of Backspace, Escape or Delete: those come next.
        for (int c = 1; c < 128; ++c)
            if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
                claims.Typed(window, static_cast<char>(c));
        claims.Typed(window, '\r');
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string key(1, letter);
            claims.Press(window, key, static_cast<char>(std::tolower(letter)));
            claims.Press(window, "Shift+" + key, letter);
            claims.Press(window, "Ctrl+" + key, 0);
            claims.Press(window, "Alt+" + key, 0);
        }
        for (char c = '!'; c <= '~'; ++c) {
            if (std::isalpha(static_cast<unsigned char>(c)))
                continue;
            claims.Press(window, "Ctrl+" + std::string(1, c), 0);
            claims.Press(window, "Alt+" + std::string(1, c), 0);
        }
        claims.Press(window, "Ctrl+Enter", 0);
        claims.Press(window, "Alt+Enter", 0);
        claims.Press(window, "Shift+Insert", 0);
        for (const std::string &name : kKeyboardKeys)
            claims.Keyboard(window, name);
    }
    for (const std::string &row : tables->shortcutRows)
        if (!claims.checkedPresses.count(row)) {
            std::cerr << argv[2] << ": the key press `" << row << "` is not one this check makes\n";
            return 2;
        }

    std::vector<std::string> cases;
    for (const Claim &claim : claims.list) {
        cases.push_back(claim.press);
        cases.push_back(claim.reference);
    }
    for (const Claims::KeyClicks &clicks : claims.keyClicks)
        for (const auto &[click, start] : clicks.cases) {
            cases.push_back(click);
            cases.push_back(start);
        }
    const auto outputs = vesk::drivertest::RunDriver(argv[1], cases, error);
    if (!outputs || outputs->size() != cases.size()) {
        std::cerr << "readmekeys: " << (outputs ? "the driver printed too few lines" : error) << "\n";
        return 2;
    }

    int failed = 0;
    auto report = [&failed](const std::string &what, const std::string &caseA, const std::string &outA,
                            const std::string &caseB, const std::string &outB) {
        if (++failed > 20)
            return;
        std::cout << "README: " << what << "\n    " << caseA << "\n      -> " << outA << "\n    " << caseB
                  << "\n      -> " << outB << "\n";
    };
    std::size_t i = 0;
    for (const Claim &claim : claims.list) {
        if ((*outputs)[i] != (*outputs)[i + 1])
            report(claim.what + ": does not hold", claim.press, (*outputs)[i], claim.reference, (*outputs)[i + 1]);
        i += 2;
    }
    // A named key must change something from one of its starts at least, or
    // its claims would hold for nothing too.
    for (const Claims::KeyClicks &clicks : claims.keyClicks) {
        bool told = false;
        for (std::size_t k = 0; k < clicks.cases.size(); ++k)
            told = told || (*outputs)[i + 2 * k] != (*outputs)[i + 2 * k + 1];
        if (!told)
            report(clicks.what + ": the check cannot tell the key from nothing", clicks.cases[0].first,
                   (*outputs)[i], clicks.cases[0].second, (*outputs)[i + 1]);
        i += 2 * clicks.cases.size();
    }
    if (failed > 0) {
        std::cout << failed << " of " << claims.list.size() << " claims of the README's key tables failed\n";
        return 1;
    }
    std::cout << claims.list.size() << " claims of the README's key tables hold\n";
    return 0;
}
