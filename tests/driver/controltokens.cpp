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

std::vector<Check> ScientificChecks()
{
    std::vector<Check> checks;
    for (int i = 0; i < kSciControlCount; ++i) {
        const ControlInfo &row = kSciControls[i];
        const std::string token(row.token);
        const auto control = static_cast<TSciControl>(i);
        switch (control) {
        case TSciControl::btnNext: checks.push_back({"View>Quadratic " + token, Red(token)}); break;
        case TSciControl::btnPrev: checks.push_back({"View>Quadratic 1 >> 2 >> 1 >> >> " + token, Red(token)}); break;
        case TSciControl::cbInv: checks.push_back({token, "\"inv\":true"}); break;
        case TSciControl::cbHyp: checks.push_back({token, "\"hyp\":true"}); break;
        case TSciControl::rbDegrees: checks.push_back({"Rad " + token, "\"angle\":\"Deg\""}); break;
        case TSciControl::rbRadians:
        case TSciControl::rbGradients: checks.push_back({token, "\"angle\":" + Quoted(row.caption)}); break;
        case TSciControl::mnStandard: checks.push_back({token, "\"active\":\"standard\""}); break;
        case TSciControl::mnQEquation: checks.push_back({token, "\"view\":\"quadratic\""}); break;
        case TSciControl::mnScientific: checks.push_back({"View>Quadratic " + token, "\"view\":\"scientific\""}); break;
        case TSciControl::mnAbout: checks.push_back({token, "\"active\":\"scientific\""}); break;
        case TSciControl::mnExit: checks.push_back({token, "\"active\":\"ended\""}); break;
        default:
            if (IsSciButton(control))
                checks.push_back({"( 9 " + token, Red(token)});
            else
                checks.push_back({"", ""}); // the panels and labels have no token
            break;
        }
    }
    return checks;
}

std::vector<Check> StandardChecks()
{
    std::vector<Check> checks;
    for (int i = 0; i < kStdControlCount; ++i) {
        const ControlInfo &row = kStdControls[i];
        const std::string token(row.token);
        const auto control = static_cast<TStdControl>(i);
        if (IsStdKey(control))
            checks.push_back({"View>Standard 9 " + token, Red(token)});
        else if (control == TStdControl::mnStandard)
            checks.push_back({"View>Standard " + token, "\"active\":\"standard\""});
        else if (control == TStdControl::mnScientific)
            checks.push_back({"View>Standard " + token, "\"active\":\"scientific\""});
        else if (control == TStdControl::mnAbout)
            checks.push_back({"View>Standard " + token, "\"active\":\"standard\""});
        else
            checks.push_back({"", ""});
    }
    return checks;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: controltokens path/to/vesk-keys\n";
        return 2;
    }
    std::vector<Check> checks = ScientificChecks();
    for (Check &check : StandardChecks())
        checks.push_back(std::move(check));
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
