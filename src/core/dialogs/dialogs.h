// The modal boxes of the calculators, as an interface the cores call
// synchronously: the program shows real modal Qt boxes, tests and the driver
// record them and answer OK. Also the run-time error box and the top-level
// guard, which catches ERunTimeError around every event. No Qt.
#pragma once

#include "core/floating/checkedfloat.h"
#include "core/messages/messages.h"

#include <string>
#include <vector>

namespace vesk {

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // A box titled "Information" with the information icon and one OK button.
    virtual void ShowInformation(const std::string &text) = 0;
    // A box titled "Error" with the error icon and one OK button.
    virtual void ShowError(const std::string &text) = 0;
    // The run-time error box: the application title, the stop icon, the text
    // already carrying its full stop.
    virtual void ShowRunTimeErrorBox(const std::string &text) = 0;
    // The About dialog, modal.
    virtual void ShowAbout() = 0;
};

// A box as the recorder saw it: title "Information", "Error", the
// application title, or "About" (with an empty text).
struct RecordedBox {
    std::string title;
    std::string text;
    bool operator==(const RecordedBox &) const = default;
};

class RecordingDialogService final : public IDialogService {
public:
    void ShowInformation(const std::string &text) override;
    void ShowError(const std::string &text) override;
    void ShowRunTimeErrorBox(const std::string &text) override;
    void ShowAbout() override;

    std::vector<RecordedBox> boxes;
};

// The run-time error's message with a full stop appended when its last
// character comes after the full stop in character order.
std::string RunTimeErrorBoxText(const std::string &message);

// Shows the run-time error box for message and returns the floating-point
// unit to the calculators' configuration.
void ShowRunTimeError(IDialogService &dialogs, const std::string &message);

// The top-level guard: runs one event's work; a run-time error ends the work
// at the failing step and is shown in the run-time error box.
template <class Work>
void RunGuarded(IDialogService &dialogs, Work &&work)
{
    try {
        work();
    } catch (const ERunTimeError &error) {
        ShowRunTimeError(dialogs, error.what());
    }
}

// The same guard for a calculator's event, which also hands the box's text to
// failed (the cores' RunTimeErrorShown, which writes the failed calculation
// on the tape).
template <class Work, class Failed>
void RunGuarded(IDialogService &dialogs, Work &&work, Failed &&failed)
{
    try {
        work();
    } catch (const ERunTimeError &error) {
        ShowRunTimeError(dialogs, error.what());
        failed(RunTimeErrorBoxText(error.what()));
    }
}

} // namespace vesk
