// The key-script harness itself: a token that names nothing the window's core
// runs fails alike in both windows, before any later token runs.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vesk::testing {
namespace {

template <class Run>
std::string UnknownTokenMessage(const char *script)
{
    Run run;
    try {
        run.Keys(script);
    } catch (const std::invalid_argument &e) {
        EXPECT_EQ(run.calc.DisplayText(), "5") << "the tokens before the unknown one run, none after";
        return e.what();
    }
    return "no exception";
}

TEST(KeyScript, UnknownTokenFailsAlikeInBothWindows)
{
    // Menu shortcuts belong to the form, and so do the menu commands the core
    // does not run.
    for (const char *token : {"press:C", "press:Q", "Help>About", "View>Standard", "sqr", "''"}) {
        const std::string script = std::string("5 ") + token + " 7";
        EXPECT_EQ(UnknownTokenMessage<SciRun>(script.c_str()),
                  "unknown token '" + std::string(token) + "' for the scientific window");
        EXPECT_EQ(UnknownTokenMessage<StdRun>(script.c_str()),
                  "unknown token '" + std::string(token) + "' for the standard window");
    }
    // The scientific core's own menu commands and mode controls are no
    // tokens of the standard window.
    for (const char *token : {"View>Quadratic", "View>Scientific", "Inv", "sin"}) {
        EXPECT_EQ(UnknownTokenMessage<StdRun>((std::string("5 ") + token).c_str()),
                  "unknown token '" + std::string(token) + "' for the standard window");
    }
}

} // namespace
} // namespace vesk::testing
