// Every control of both control tables through vesk-keys: the driver knows
// each row's token in its window, finds the control by the row's name and
// reports it by the same token. A key clicked after a short setup shows in
// the "red" list (the highlighted key), a mode control or menu command shows
// its effect.
// Usage: controltokens path/to/vesk-keys
#include "core/scientific/controls.h"
#include "core/standard/controls.h"
#include "rundriver.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace vesk;

struct Check {
    std::string line;     // the case
    std::string expected; // a piece of its output line
};

std::string Quoted(std::string_view token) { return "\"" + std::string(token) + "\""; }

// The red list holds exactly this token.
std::string Red(std::string_view token) { return "\"red\":[" + Quoted(token) + "]"; }

// What a scientific control's token does; no check for a panel or label,
// which have no token.
Check ScientificCheck(TSciControl control, const ControlInfo &row)
{
    const std::string token(row.token);
    switch (control) {
    case TSciControl::btnNext: return {"View>Quadratic " + token, Red(token)};
    case TSciControl::btnPrev: return {"View>Quadratic 1 >> 2 >> 1 >> >> " + token, Red(token)};
    case TSciControl::cbInv: return {token, "\"inv\":true"};
    case TSciControl::cbHyp: return {token, "\"hyp\":true"};
    case TSciControl::rbDegrees: return {"Rad " + token, "\"angle\":\"Deg\""};
    case TSciControl::rbRadians:
    case TSciControl::rbGradients: return {token, "\"angle\":" + Quoted(row.caption)};
    case TSciControl::mnStandard: return {token, "\"active\":\"standard\""};
    case TSciControl::mnQEquation: return {token, "\"view\":\"quadratic\""};
    case TSciControl::mnScientific: return {"View>Quadratic " + token, "\"view\":\"scientific\""};
    case TSciControl::mnAbout: return {token, "\"active\":\"scientific\""};
    case TSciControl::mnExit: return {token, "\"active\":\"ended\""};
    default:
        if (IsSciButton(control))
            return {"( 9 " + token, Red(token)};
        return {};
    }
}

// What a standard control's token does, the window shown first.
Check StandardCheck(TStdControl control, const ControlInfo &row)
{
    const std::string token(row.token);
    if (IsStdKey(control))
        return {"View>Standard 9 " + token, Red(token)};
    if (control == TStdControl::mnStandard || control == TStdControl::mnAbout)
        return {"View>Standard " + token, "\"active\":\"standard\""};
    if (control == TStdControl::mnScientific)
        return {"View>Standard " + token, "\"active\":\"scientific\""};
    return {};
}

// A check for every row of a window's control table (an empty one for a row
// without a token), its row's index as the window's Control.
template <class Control, class Table>
void AddChecks(std::vector<Check> &checks, const Table &table, Check (*checkOf)(Control, const ControlInfo &))
{
    for (std::size_t i = 0; i < table.size(); ++i)
        checks.push_back(checkOf(static_cast<Control>(i), table[i]));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: controltokens path/to/vesk-keys\n";
        return 2;
    }
    std::vector<Check> checks;
    AddChecks(checks, kSciControls, ScientificCheck);
    AddChecks(checks, kStdControls, StandardCheck);
    std::vector<std::string> lines;
    for (const Check &check : checks)
        if (!check.line.empty())
            lines.push_back(check.line);
    std::string error;
    const auto output = drivertest::RunDriver(argv[1], lines, error);
    if (!output || output->size() != lines.size()) {
        std::cerr << "controltokens: " << (output ? "wrong number of output lines" : error) << "\n";
        return 1;
    }
    int failed = 0;
    std::size_t next = 0;
    for (const Check &check : checks) {
        if (check.line.empty())
            continue;
        const std::string &got = (*output)[next++];
        if (got.find(check.expected) == std::string::npos || got.find("\"error\"") != std::string::npos) {
            std::cerr << "FAIL: " << check.line << "\n  expected " << check.expected << "\n  got " << got << "\n";
            ++failed;
        }
    }
    std::cout << lines.size() - failed << " of " << lines.size() << " control tokens passed\n";
    return failed ? 1 : 0;
}
