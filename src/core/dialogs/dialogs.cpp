/*
 * Gives each box kind its title, ends a run-time error's message with a full stop when needed, and
 * shows that error box after resetting the floating-point unit.
 */
#include "core/dialogs/dialogs.h"

namespace vesk {

const char *BoxTitle(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information: return kInformationTitle;
    case BoxKind::Error: return kErrorTitle;
    case BoxKind::RunTimeError: return kApplicationTitle;
    case BoxKind::About: return "About";
    }
    return "";
}

std::string RunTimeErrorBoxText(const std::string &message)
{
    // Compared as unsigned char, so a trailing UTF-8 byte also counts as above '.'; "Overflow"
    // gains a stop, while "Done.", "x!" and "" stay unchanged.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void ShowRunTimeError(IDialogService &dialogs, const std::string &message)
{
    fp::ResetEnvironment();
    dialogs.ShowRunTimeErrorBox(RunTimeErrorBoxText(message));
}

} // namespace vesk
