// The driver's tokens: the tables built from the control tables, and the
// reading of a case line into its tokens and of a token into its action.
#include "tokens.h"

#include <string>

namespace vesk::keys {

namespace {

// The fixed token's action, added when the token is new.
TokenAction &Named(Tables &tables, std::string_view token)
{
    for (auto &entry : tables.named)
        if (entry.first == token)
            return entry.second;
    tables.named.emplace_back(token, TokenAction{});
    return tables.named.back().second;
}

// One window's control table: the tokens of its first keyTokens.size()
// controls, and the slot (in that window, through slotIn) of each control's
// token.
template <class ControlTable, std::size_t KeyCount>
void AddWindow(Tables &tables, const ControlTable &controls,
               std::array<std::string_view, KeyCount> &keyTokens, int TokenAction::*slotIn)
{
    for (int slot = 0; slot < static_cast<int>(controls.size()); ++slot) {
        const ControlInfo &row = controls[slot];
        if (slot < static_cast<int>(KeyCount))
            keyTokens[slot] = row.token;
        if (row.token.empty())
            continue;
        TokenAction &action = Named(tables, row.token);
        action.*slotIn = slot;
        if (row.kind == ControlKind::MenuCommand)
            action.act = Act::Menu;
    }
}

} // namespace

const Tables &TheTables()
{
    static const Tables tables = [] {
        Tables t;
        AddWindow(t, kSciControls, t.sciTokens, &TokenAction::sciSlot);
        AddWindow(t, kStdControls, t.stdTokens, &TokenAction::stdSlot);
        Named(t, "Close").act = Act::Close;
        TokenAction &enter = Named(t, "Enter");
        enter.act = Act::Type;
        enter.text = QStringLiteral("\r");
        return t;
    }();
    return tables;
}

namespace {

// A key press: the key, the text it brings and the modifiers held.
TokenAction Pressed(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    TokenAction action;
    action.act = Act::Press;
    action.key = key;
    action.text = text;
    action.modifiers = modifiers;
    return action;
}

// A chord, press:Ctrl+K or press:Alt+K: K is a printable ASCII character or
// Enter. The event carries the text the key press brings as X11 reports it:
// K itself (a letter as written), the control character for Ctrl and a
// letter, "\r" for Enter; a letter's key is the same for either case.
std::optional<TokenAction> ParseChord(Qt::KeyboardModifiers modifiers, std::string_view key)
{
    if (key == "Enter")
        return Pressed(Qt::Key_Return, QStringLiteral("\r"), modifiers);
    if (key.size() != 1 || key[0] < '!' || key[0] > '~')
        return std::nullopt;
    const char c = key[0];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const bool letter = upper >= 'A' && upper <= 'Z';
    // Qt's key codes of the printable ASCII characters are their codes, the
    // letters' those of the capitals.
    return Pressed(static_cast<Qt::Key>(upper), letter && modifiers == Qt::ControlModifier ? QChar(upper & 0x1F) : QChar(c),
                   modifiers);
}

// 'c': one character typed; nothing unless exactly one character is quoted.
std::optional<TokenAction> ParseTyped(std::string_view token)
{
    const std::string_view inner = token.substr(1, token.size() - 2);
    const QString text = QString::fromUtf8(inner.data(), static_cast<qsizetype>(inner.size()));
    // Exactly one character: one byte, or one well-formed UTF-8 sequence.
    const bool oneChar = (inner.size() == 1 && static_cast<unsigned char>(inner[0]) < 0x80)
        || (text.size() == 1 && text.at(0) != QChar::ReplacementCharacter)
        || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
    if (!oneChar)
        return std::nullopt;
    TokenAction action;
    action.act = Act::Type;
    action.text = text;
    return action;
}

// clip:TEXT puts TEXT on the clipboard as another program would: "\s" a
// space, "\t" a tab, "\n" a line break, "\\" a backslash; every other
// character stands for itself.
TokenAction ParseClip(std::string_view rest)
{
    std::string text;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            const char next = rest[i + 1];
            const char decoded = next == 's' ? ' ' : next == 't' ? '\t' : next == 'n' ? '\n' : next == '\\' ? '\\' : 0;
            if (decoded) {
                text += decoded;
                ++i;
                continue;
            }
        }
        text += rest[i];
    }
    TokenAction action;
    action.act = Act::Clip;
    action.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return action;
}

// tape:N, Enter on line N of the tape (1 = the oldest). Whether the tape
// has that line is known only when the token runs.
std::optional<TokenAction> ParseTapeLine(std::string_view number)
{
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    TokenAction action;
    action.act = Act::Tape;
    for (const char digit : number)
        action.tapeLine = action.tapeLine * 10 + static_cast<std::size_t>(digit - '0');
    if (action.tapeLine == 0)
        return std::nullopt;
    return action;
}

// press:K, press:Shift+K (K a letter), the keyboard's own keys and the
// chords, K being what follows "press:".
std::optional<TokenAction> ParsePress(std::string_view rest)
{
    if (rest == "Shift+Insert")
        return Pressed(Qt::Key_Insert, QString(), Qt::ShiftModifier);
    // The keyboard's own keys, with the text X11 gives them.
    constexpr std::pair<std::string_view, std::pair<Qt::Key, char16_t>> kKeys[] = {
        {"Backspace", {Qt::Key_Backspace, 0x08}},
        {"Escape", {Qt::Key_Escape, 0x1B}},
        {"Delete", {Qt::Key_Delete, 0x7F}},
    };
    for (const auto &[name, key] : kKeys)
        if (rest == name)
            return Pressed(key.first, QChar(key.second));
    if (rest.substr(0, 5) == "Ctrl+")
        return ParseChord(Qt::ControlModifier, rest.substr(5));
    if (rest.substr(0, 4) == "Alt+")
        return ParseChord(Qt::AltModifier, rest.substr(4));
    const bool shift = rest.substr(0, 6) == "Shift+";
    if (shift)
        rest.remove_prefix(6);
    if (rest.size() != 1)
        return std::nullopt;
    char letter = rest[0];
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    // The character the key press produces (Caps Lock off).
    return Pressed(static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), shift ? QChar(letter) : QChar(letter - 'A' + 'a'),
                   shift ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

std::optional<TokenAction> ParseToken(std::string_view token)
{
    for (const auto &entry : TheTables().named)
        if (entry.first == token)
            return entry.second;
    if (token.size() >= 3 && token.front() == '\'' && token.back() == '\'')
        return ParseTyped(token);
    constexpr std::string_view kClip = "clip:";
    constexpr std::string_view kTape = "tape:";
    constexpr std::string_view kPress = "press:";
    if (token.starts_with(kClip))
        return ParseClip(token.substr(kClip.size()));
    if (token.starts_with(kTape))
        return ParseTapeLine(token.substr(kTape.size()));
    if (token.starts_with(kPress))
        return ParsePress(token.substr(kPress.size()));
    return std::nullopt;
}

// The case's tokens, or nothing when there are more than kMaxTokens.
std::optional<std::vector<std::string_view>> SplitTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (tokens.size() > kMaxTokens)
            return std::nullopt;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

bool IsCaseLine(std::string_view line)
{
    for (char c : line) {
        if (c == ' ' || c == '\t')
            continue;
        return c != '#';
    }
    return false;
}

} // namespace vesk::keys
