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

// The kinds of box the calculators show, each with its title and icon.
enum class BoxKind : unsigned char {
    Information,  // titled "Information", the information icon, one OK button
    Error,        // titled "Error", the error icon, one OK button
    RunTimeError, // the application title, the stop icon, the text carrying its full stop
    About,        // the About dialog, modal (no text)
};

// A box as it is shown: title "Information", "Error", the application
// title, or "About" (with an empty text).
struct RecordedBox {
    std::string title;
    std::string text;
    bool operator==(const RecordedBox &) const = default;
};

// The title a box of that kind carries.
const char *BoxTitle(BoxKind kind);

// Each box the cores ask for goes through Show, the one thing a service does.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    void ShowInformation(const std::string &text) { Show(BoxKind::Information, text); }
    void ShowError(const std::string &text) { Show(BoxKind::Error, text); }
    void ShowRunTimeErrorBox(const std::string &text) { Show(BoxKind::RunTimeError, text); }
    void ShowAbout() { Show(BoxKind::About, {}); }

private:
    // Shows the box modally and returns when it is closed.
    virtual void Show(BoxKind kind, const std::string &text) = 0;
};

// Records each box and answers OK at once.
class RecordingDialogService final : public IDialogService {
public:
    std::vector<RecordedBox> boxes;

private:
    void Show(BoxKind kind, const std::string &text) override { boxes.push_back({BoxTitle(kind), text}); }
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
