#include "core/dialogs/dialogs.h"

namespace vesk {

void RecordingDialogService::ShowInformation(const std::string &text)
{
    boxes.push_back({kInformationTitle, text});
}

void RecordingDialogService::ShowError(const std::string &text)
{
    boxes.push_back({kErrorTitle, text});
}

void RecordingDialogService::ShowRunTimeErrorBox(const std::string &text)
{
    boxes.push_back({kApplicationTitle, text});
}

void RecordingDialogService::ShowAbout()
{
    boxes.push_back({"About", ""});
}

std::string RunTimeErrorBoxText(const std::string &message)
{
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
