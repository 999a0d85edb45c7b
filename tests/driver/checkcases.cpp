// checkcases: runs a file of vesk-keys cases through the driver and checks
// each output line against the expectations written beside the keys.
//
//   checkcases VESK-KEYS FILE.cases
//
// A case line is the keys, a tab, then expectations separated by blanks:
//
//   2 + 3 X 4 =<TAB>display=14 red=[=]
//   5 / 0 =<TAB>display="" boxes=[Error:"Division by zero is not permitted!\nStart again."]
//   View>Standard sin<TAB>error="unknown token 'sin' for the standard window"
//
// Names without a window prefix speak of the window shown at the end
// (display, memory, brackets, red, inv, hyp, angle, view, step, phase,
// disabled); sci.NAME and std.NAME name a window. Also active=..., boxes=[...]
// (Title:"text" items; a title with blanks is quoted), tape=[...] (the
// calculation tape's lines, oldest first) and error="...". A
// value is a bare word, a "quoted string" (with \" \\ \n) or a [list] of
// them. Only the names written are checked, except that boxes=[] and no error
// are expected unless the line says otherwise. Blank lines and lines starting
// with # are no cases. Exit status 0 when every case matched, 1 otherwise.
#include "rundriver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- A small JSON reader, enough for the driver's output ----

struct Json {
    enum Kind { Null, Bool, String, Array, Object } kind = Null;
    bool boolean = false;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json *Member(const std::string &name) const
    {
        for (const auto &[key, value] : members)
            if (key == name)
                return &value;
        return nullptr;
    }
};

class JsonReader {
public:
    explicit JsonReader(const std::string &text) : FText(text) {}

    std::optional<Json> Read()
    {
        std::optional<Json> value = Value();
        Blanks();
        if (!value || FPos != FText.size())
            return std::nullopt;
        return value;
    }

private:
    void Blanks()
    {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t'))
            ++FPos;
    }
    bool Eat(char c)
    {
        Blanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }
    std::optional<std::string> StringBody()
    {
        std::string out;
        while (FPos < FText.size()) {
            char c = FText[FPos++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (FPos >= FText.size())
                return std::nullopt;
            c = FText[FPos++];
            switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'u': {
                if (FPos + 4 > FText.size())
                    return std::nullopt;
                const unsigned code = std::stoul(FText.substr(FPos, 4), nullptr, 16);
                FPos += 4;
                // The driver escapes only control characters and U+FFFD.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: out += c;
            }
        }
        return std::nullopt;
    }
    std::optional<Json> Value()
    {
        Blanks();
        Json value;
        if (Eat('"')) {
            std::optional<std::string> text = StringBody();
            if (!text)
                return std::nullopt;
            value.kind = Json::String;
            value.text = *text;
            return value;
        }
        if (Eat('[')) {
            value.kind = Json::Array;
            if (Eat(']'))
                return value;
            do {
                std::optional<Json> item = Value();
                if (!item)
                    return std::nullopt;
                value.items.push_back(*item);
            } while (Eat(','));
            return Eat(']') ? std::optional<Json>(value) : std::nullopt;
        }
        if (Eat('{')) {
            value.kind = Json::Object;
            if (Eat('}'))
                return value;
            do {
                if (!Eat('"'))
                    return std::nullopt;
                std::optional<std::string> key = StringBody();
                if (!key || !Eat(':'))
                    return std::nullopt;
                std::optional<Json> member = Value();
                if (!member)
                    return std::nullopt;
                value.members.emplace_back(*key, *member);
            } while (Eat(','));
            return Eat('}') ? std::optional<Json>(value) : std::nullopt;
        }
        for (const char *word : {"true", "false", "null"}) {
            const std::string w(word);
            if (FText.compare(FPos, w.size(), w) == 0) {
                FPos += w.size();
                value.kind = w == "null" ? Json::Null : Json::Bool;
                value.boolean = w == "true";
                return value;
            }
        }
        return std::nullopt;
    }

    const std::string &FText;
    std::size_t FPos = 0;
};

// ---- Expectations ----

// A value as written and as shown: a string, a boolean word, or a list of
// strings ("Title:text" for boxes).
struct Value {
    bool isList = false;
    std::string text;
    std::vector<std::string> items;
};

std::string Show(const Value &value)
{
    auto quote = [](const std::string &s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '\n')
                out += "\\n";
            else if (c == '"' || c == '\\')
                out += std::string("\\") + c;
            else
                out += c;
        }
        return out + "\"";
    };
    if (!value.isList)
        return quote(value.text);
    std::string out = "[";
    for (std::size_t i = 0; i < value.items.size(); ++i)
        out += (i ? " " : "") + quote(value.items[i]);
    return out + "]";
}

bool operator==(const Value &a, const Value &b)
{
    return a.isList == b.isList && (a.isList ? a.items == b.items : a.text == b.text);
}

struct Expectation {
    std::string name;
    Value value;
};

class ExpectationReader {
public:
    explicit ExpectationReader(const std::string &text) : FText(text) {}

    // The expectations, or an error message.
    std::optional<std::vector<Expectation>> Read(std::string &error)
    {
        std::vector<Expectation> out;
        for (;;) {
            Blanks();
            if (FPos >= FText.size())
                return out;
            const std::size_t eq = FText.find('=', FPos);
            if (eq == std::string::npos) {
                error = "expected name=value at \"" + FText.substr(FPos) + "\"";
                return std::nullopt;
            }
            Expectation expectation;
            expectation.name = FText.substr(FPos, eq - FPos);
            FPos = eq + 1;
            if (FPos < FText.size() && FText[FPos] == '[') {
                ++FPos;
                expectation.value.isList = true;
                for (;;) {
                    Blanks();
                    if (FPos >= FText.size()) {
                        error = "unclosed list for " + expectation.name;
                        return std::nullopt;
                    }
                    if (FText[FPos] == ']') {
                        ++FPos;
                        break;
                    }
                    std::optional<std::string> item = Item(expectation.name == "boxes", error);
                    if (!item)
                        return std::nullopt;
                    expectation.value.items.push_back(*item);
                }
            } else {
                std::optional<std::string> word = Word(false, error);
                if (!word)
                    return std::nullopt;
                expectation.value.text = *word;
            }
            out.push_back(expectation);
        }
    }

private:
    void Blanks()
    {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t'))
            ++FPos;
    }
    // A quoted string, or a bare word up to a blank (or, in a list, "]" and,
    // for a box title, ":").
    std::optional<std::string> Word(bool inList, std::string &error, bool title = false)
    {
        std::string out;
        if (FPos < FText.size() && FText[FPos] == '"') {
            ++FPos;
            while (FPos < FText.size() && FText[FPos] != '"') {
                char c = FText[FPos++];
                if (c == '\\' && FPos < FText.size()) {
                    c = FText[FPos++];
                    if (c == 'n')
                        c = '\n';
                }
                out += c;
            }
            if (FPos >= FText.size()) {
                error = "unclosed quote";
                return std::nullopt;
            }
            ++FPos;
            return out;
        }
        while (FPos < FText.size() && FText[FPos] != ' ' && FText[FPos] != '\t'
               && !(inList && FText[FPos] == ']') && !(title && FText[FPos] == ':'))
            out += FText[FPos++];
        return out;
    }
    std::optional<std::string> Item(bool box, std::string &error)
    {
        if (!box)
            return Word(true, error);
        std::optional<std::string> title = Word(true, error, true);
        if (!title)
            return std::nullopt;
        if (FPos >= FText.size() || FText[FPos] != ':') {
            error = "a box is written Title:\"text\"";
            return std::nullopt;
        }
        ++FPos;
        std::optional<std::string> text = Word(true, error);
        if (!text)
            return std::nullopt;
        return *title + ":" + *text;
    }

    const std::string &FText;
    std::size_t FPos = 0;
};

// The value the driver's output gives for an expectation's name.
std::optional<Value> Actual(const Json &out, const std::string &name, std::string &error)
{
    Value value;
    if (name == "error" || name == "active") {
        const Json *member = out.Member(name);
        value.text = member && member->kind == Json::String ? member->text : "(none)";
        return value;
    }
    if (out.Member("error")) {
        error = "the driver reported an error";
        return std::nullopt;
    }
    if (name == "boxes") {
        value.isList = true;
        if (const Json *boxes = out.Member("boxes"))
            for (const Json &box : boxes->items) {
                const Json *title = box.Member("title");
                const Json *text = box.Member("text");
                value.items.push_back((title ? title->text : "?") + ":" + (text ? text->text : "?"));
            }
        return value;
    }
    if (name == "tape") {
        const Json *tape = out.Member("tape");
        if (!tape || tape->kind != Json::Array) {
            error = "the output has no tape";
            return std::nullopt;
        }
        value.isList = true;
        for (const Json &line : tape->items)
            value.items.push_back(line.text);
        return value;
    }
    std::string window;
    std::string field = name;
    if (name.rfind("sci.", 0) == 0 || name.rfind("std.", 0) == 0) {
        window = name.substr(0, 3);
        field = name.substr(4);
    } else {
        const Json *active = out.Member("active");
        if (!active || active->text == "ended") {
            error = "the program ended: write sci." + name + " or std." + name;
            return std::nullopt;
        }
        window = active->text == "scientific" ? "sci" : "std";
    }
    const Json *state = out.Member(window);
    const Json *member = state ? state->Member(field) : nullptr;
    if (!member) {
        error = "the " + window + " state has no member " + field;
        return std::nullopt;
    }
    switch (member->kind) {
    case Json::String: value.text = member->text; break;
    case Json::Bool: value.text = member->boolean ? "true" : "false"; break;
    case Json::Array:
        value.isList = true;
        for (const Json &item : member->items)
            value.items.push_back(item.text);
        break;
    default: value.text = "null";
    }
    return value;
}

struct Case {
    int line;
    std::string keys;
    std::string expectations;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: checkcases VESK-KEYS FILE.cases\n";
        return 2;
    }
    const std::string driver = argv[1];
    const std::string casesPath = argv[2];
    std::ifstream in(casesPath);
    if (!in) {
        std::cerr << "checkcases: cannot read " << casesPath << "\n";
        return 2;
    }

    std::vector<Case> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        Case c{number, line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)};
        if (c.keys.find_first_not_of(' ') == std::string::npos) {
            std::cerr << casesPath << ":" << number << ": a case needs keys before the tab\n";
            return 2;
        }
        cases.push_back(c);
    }

    std::vector<std::string> keys;
    for (const Case &c : cases)
        keys.push_back(c.keys);
    std::string runError;
    const std::optional<std::vector<std::string>> outputs = vesk::drivertest::RunDriver(driver, keys, runError);
    if (!outputs) {
        std::cerr << "checkcases: " << runError << "\n";
        return 2;
    }

    if (outputs->size() != cases.size()) {
        std::cerr << casesPath << ": " << cases.size() << " cases gave " << outputs->size() << " output lines\n";
        return 1;
    }

    int failed = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        std::vector<std::string> problems;
        std::string error;
        std::optional<std::vector<Expectation>> expectations = ExpectationReader(c.expectations).Read(error);
        std::optional<Json> out = JsonReader((*outputs)[i]).Read();
        if (!expectations) {
            problems.push_back("cannot read the expectations: " + error);
        } else if (!out || out->kind != Json::Object) {
            problems.push_back("the output is not a JSON object");
        } else {
            bool boxesNamed = false;
            bool errorNamed = false;
            for (const Expectation &e : *expectations) {
                boxesNamed = boxesNamed || e.name == "boxes";
                errorNamed = errorNamed || e.name == "error";
            }
            if (!boxesNamed && !errorNamed)
                expectations->push_back({"boxes", Value{true, "", {}}});
            if (!errorNamed && out->Member("error"))
                problems.push_back("unexpected error: " + out->Member("error")->text);
            for (const Expectation &e : *expectations) {
                std::string why;
                std::optional<Value> actual = Actual(*out, e.name, why);
                if (!actual) {
                    if (!out->Member("error") || errorNamed)
                        problems.push_back(e.name + ": " + why);
                    continue;
                }
                if (!(*actual == e.value))
                    problems.push_back(e.name + ": expected " + Show(e.value) + ", got " + Show(*actual));
            }
        }
        if (problems.empty())
            continue;
        ++failed;
        std::cout << casesPath << ":" << c.line << ": " << c.keys << "\n";
        for (const std::string &problem : problems)
            std::cout << "    " << problem << "\n";
        std::cout << "    output: " << (*outputs)[i] << "\n";
    }
    std::cout << cases.size() - failed << " of " << cases.size() << " cases of " << casesPath << " matched\n";
    return failed == 0 ? 0 : 1;
}
