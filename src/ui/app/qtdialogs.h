// The program's dialog service: the calculators' boxes as real modal Qt
// message boxes, centred on the screen with one OK button, and the About
// dialog shown modally. Tests and the driver use RecordingDialogService
// instead. Used by main().
#pragma once

#include "ui/app/aboutbox.h"
#include "core/dialogs/dialogs.h"

#include <QPointer>

namespace vesk {

class QtDialogService final : public IDialogService {
public:
    // The About dialog is created by AppWindows after this service.
    void SetAboutBox(TAboutBox *aboutBox) { FAboutBox = aboutBox; }

private:
    void Show(BoxKind kind, const std::string &text) override;

    QPointer<TAboutBox> FAboutBox;
};

} // namespace vesk
