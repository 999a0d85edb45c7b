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

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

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

std::string Text(const QJsonValue &value)
{
    return value.toString().toStdString();
}

// The items of a list member, as text.
Value ListOf(const QJsonValue &list)
{
    Value value;
    value.isList = true;
    for (const QJsonValue item : list.toArray())
        value.items.push_back(Text(item));
    return value;
}

// The window whose state a name speaks of ("sci" or "std"), and the member.
std::optional<std::pair<QString, QString>> WindowMember(const QJsonObject &out, const std::string &name,
                                                        std::string &error)
{
    if (name.rfind("sci.", 0) == 0 || name.rfind("std.", 0) == 0)
        return std::pair{QString::fromStdString(name.substr(0, 3)), QString::fromStdString(name.substr(4))};
    if (!out.contains(u"active") || Text(out[u"active"]) == "ended") {
        error = "the program ended: write sci." + name + " or std." + name;
        return std::nullopt;
    }
    const QString window = Text(out[u"active"]) == "scientific" ? QStringLiteral("sci") : QStringLiteral("std");
    return std::pair{window, QString::fromStdString(name)};
}

// The value the driver's output gives for an expectation's name.
std::optional<Value> Actual(const QJsonObject &out, const std::string &name, std::string &error)
{
    Value value;
    if (name == "error" || name == "active") {
        const QJsonValue member = out[QString::fromStdString(name)];
        value.text = member.isString() ? Text(member) : "(none)";
        return value;
    }
    if (out.contains(u"error")) {
        error = "the driver reported an error";
        return std::nullopt;
    }
    if (name == "boxes") {
        value.isList = true;
        for (const QJsonValue item : out[u"boxes"].toArray()) {
            const QJsonObject box = item.toObject();
            value.items.push_back((box.contains(u"title") ? Text(box[u"title"]) : "?") + ":"
                                  + (box.contains(u"text") ? Text(box[u"text"]) : "?"));
        }
        return value;
    }
    if (name == "tape") {
        if (!out[u"tape"].isArray()) {
            error = "the output has no tape";
            return std::nullopt;
        }
        return ListOf(out[u"tape"]);
    }
    const std::optional<std::pair<QString, QString>> where = WindowMember(out, name, error);
    if (!where)
        return std::nullopt;
    const QJsonObject state = out[where->first].toObject();
    if (!state.contains(where->second)) {
        error = "the " + where->first.toStdString() + " state has no member " + where->second.toStdString();
        return std::nullopt;
    }
    const QJsonValue member = state[where->second];
    if (member.isArray())
        return ListOf(member);
    value.text = member.isString() ? Text(member) : member.isBool() ? (member.toBool() ? "true" : "false") : "null";
    return value;
}

struct Case {
    int line;
    std::string keys;
    std::string expectations;
};

// The problems of one case's output against its expectations.
std::vector<std::string> Problems(const Case &c, const std::string &output)
{
    std::vector<std::string> problems;
    std::string error;
    std::optional<std::vector<Expectation>> expectations = ExpectationReader(c.expectations).Read(error);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(output), &parseError);
    const QJsonObject out = document.object();
    if (!expectations)
        return {"cannot read the expectations: " + error};
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {"the output is not a JSON object"};
    bool boxesNamed = false;
    bool errorNamed = false;
    for (const Expectation &e : *expectations) {
        boxesNamed = boxesNamed || e.name == "boxes";
        errorNamed = errorNamed || e.name == "error";
    }
    if (!boxesNamed && !errorNamed)
        expectations->push_back({"boxes", Value{true, "", {}}});
    if (!errorNamed && out.contains(u"error"))
        problems.push_back("unexpected error: " + Text(out[u"error"]));
    for (const Expectation &e : *expectations) {
        std::string why;
        std::optional<Value> actual = Actual(out, e.name, why);
        if (!actual) {
            if (!out.contains(u"error") || errorNamed)
                problems.push_back(e.name + ": " + why);
            continue;
        }
        if (!(*actual == e.value))
            problems.push_back(e.name + ": expected " + Show(e.value) + ", got " + Show(*actual));
    }
    return problems;
}

// The cases of a file, or nothing (with the reason written) when it cannot
// be read.
std::optional<std::vector<Case>> ReadCases(const std::string &casesPath)
{
    std::ifstream in(casesPath);
    if (!in) {
        std::cerr << "checkcases: cannot read " << casesPath << "\n";
        return std::nullopt;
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
            return std::nullopt;
        }
        cases.push_back(c);
    }
    return cases;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: checkcases VESK-KEYS FILE.cases\n";
        return 2;
    }
    const std::string driver = argv[1];
    const std::string casesPath = argv[2];
    const std::optional<std::vector<Case>> cases = ReadCases(casesPath);
    if (!cases)
        return 2;
    std::vector<std::string> keys;
    for (const Case &c : *cases)
        keys.push_back(c.keys);
    std::string runError;
    const std::optional<std::vector<std::string>> outputs = vesk::drivertest::RunDriver(driver, keys, runError);
    if (!outputs) {
        std::cerr << "checkcases: " << runError << "\n";
        return 2;
    }
    if (outputs->size() != cases->size()) {
        std::cerr << casesPath << ": " << cases->size() << " cases gave " << outputs->size() << " output lines\n";
        return 1;
    }
    int failed = 0;
    for (std::size_t i = 0; i < cases->size(); ++i) {
        const Case &c = (*cases)[i];
        const std::vector<std::string> problems = Problems(c, (*outputs)[i]);
        if (problems.empty())
            continue;
        ++failed;
        std::cout << casesPath << ":" << c.line << ": " << c.keys << "\n";
        for (const std::string &problem : problems)
            std::cout << "    " << problem << "\n";
        std::cout << "    output: " << (*outputs)[i] << "\n";
    }
    std::cout << cases->size() - failed << " of " << cases->size() << " cases of " << casesPath << " matched\n";
    return failed == 0 ? 0 : 1;
}
