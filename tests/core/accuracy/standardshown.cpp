// The standard window's side of the guaranteed results (its key script
// helpers cannot share a file with the scientific window's).
#include "core/keyscript.h"

#include <algorithm>
#include <string>

namespace vesk::accuracy {

std::string ShownInStandardWindow(const std::string &keys)
{
    // A run of digits and commas ("0,1") types its keys one by one.
    vesk::testing::StdRun run;
    for (const std::string &token : vesk::testing::SplitScript(keys)) {
        if (token.find_first_not_of("0123456789,") != std::string::npos) {
            run.Key(token);
            continue;
        }
        for (char c : token)
            run.Key(std::string(1, c));
    }
    if (run.dialogs.boxes.empty())
        return run.calc.DisplayText();
    std::string text = run.dialogs.boxes.back().text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace vesk::accuracy
