// The program the driver runs its cases on, and its lifecycle: the one way a
// case gets a program in its start-up state.
#pragma once

#include "controls.h"
#include "core/dialogs/dialogs.h"
#include "ui/app/application.h"

#include <QObject>

#include <memory>

namespace vesk {
class TScientificForm;
class TStandardForm;
} // namespace vesk

namespace vesk::keys {

// Closing the main window ends the program. In a program the driver keeps,
// the driver takes that close before the program hears of it: the window
// handles its close event itself and Qt closes it, so the case ends as it
// would, but the program's own end (which nothing brings back) never comes,
// and the next case shows the same windows again instead of building new
// ones.
class EndWatcher final : public QObject {
public:
    bool ended = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The real windows with a recording dialog service.
struct Program {
    RecordingDialogService dialogs;
    AppWindows windows;
    TScientificForm *scientificForm;
    TStandardForm *standardForm;
    Controls sci;
    Controls standard;
    EndWatcher endWatcher;

    Program();
    ~Program();

    bool Ended() const { return endWatcher.ended || windows.Ended(); }
};

// Gives each case a freshly started program.
//
// Building the windows costs far more than most cases, so one program is kept
// and brought back to its start-up state between cases: both cores are reset,
// the forms show their views (every control state they show comes from the
// core), the scientific window is the one shown, no window is active, nothing
// has the focus, no box is recorded, the tape and the clipboard are empty. A
// program that cannot be brought back (it ended, or its scientific window
// does not come back) is replaced by a newly built one. With freshPrograms
// set, every case gets a newly built program, and a close ends it as in the
// calculator; the tests compare the two ways.
class ProgramLifecycle {
public:
    explicit ProgramLifecycle(bool freshPrograms) : FFreshPrograms(freshPrograms) {}
    ~ProgramLifecycle();
    ProgramLifecycle(const ProgramLifecycle &) = delete;
    ProgramLifecycle &operator=(const ProgramLifecycle &) = delete;

    // The program in its start-up state, for the next case.
    Program &BeginCase();

private:
    void Build();
    // Brings the kept program back; false when it cannot be.
    bool Reset();

    bool FFreshPrograms;
    std::unique_ptr<Program> FProgram;
    int FCasesSinceEvents = 0;
};

} // namespace vesk::keys
