// The scripted driver behind vesk-keys: runs one case (a line of tokens) on a
// freshly started program, built from the real windows with a recording
// dialog service, and describes what the windows show as one JSON line.
// Needs a QApplication (the offscreen platform); used by main.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vesk::keys {

// Whether an input line is a case: not blank and not a comment ("#" as the
// first non-blank character).
bool IsCaseLine(std::string_view line);

// Runs cases, each from a freshly started program.
//
// Building the windows costs far more than most cases, so the driver keeps
// one program and brings it back to its start-up state between cases: both
// cores are replaced by newly constructed ones, the forms mirror them (every
// control state they show is mirrored from the core), the scientific window is
// the one shown, no window is active, nothing has the focus and no box is
// recorded. A case that ends the program closes its windows, but the driver
// takes the main window's close before the program does, so the program goes
// on and the next case shows the same windows again. With freshPrograms set
// (VESK_KEYS_FRESH=1 in vesk-keys), every case builds its own program instead,
// and a close ends it as in the calculator; the tests compare the two ways.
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
    struct Program;
    void StartProgram();
    void RestartProgram();

    bool FFreshPrograms;
    std::unique_ptr<Program> FProgram;
    int FCasesSinceEvents = 0;
};

// Appends text as a JSON string, quotes included. Control characters are
// escaped; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string &out, std::string_view text);

} // namespace vesk::keys
