// The scripted driver behind vesk-keys: runs one case (a line of tokens) on a
// freshly started program, built from the real windows with a recording
// dialog service, and describes what the windows show as one JSON line.
// Needs a QApplication (the offscreen platform); used by main.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vesk::keys {

class ProgramLifecycle;

// Whether an input line is a case: not blank and not a comment ("#" as the
// first non-blank character).
bool IsCaseLine(std::string_view line);

// Runs cases, each on a program in its start-up state (see ProgramLifecycle:
// one program kept and brought back, or with freshPrograms set, which
// VESK_KEYS_FRESH=1 sets in vesk-keys, a newly built one for every case).
class Driver {
public:
    explicit Driver(bool freshPrograms = false);
    ~Driver();
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    // Runs one case and returns its output line (without the line break): the
    // windows' state, or an error line for an unknown token.
    std::string RunCase(std::string_view line);

private:
    std::unique_ptr<ProgramLifecycle> FLifecycle;
};

} // namespace vesk::keys
