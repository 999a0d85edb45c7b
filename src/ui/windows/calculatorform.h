// CalculatorForm: what both calculator windows do alike around their core
// and their control table: the run-time error guard, paste, the tape's
// recalled lines, Ctrl+C, Ctrl+V and Ctrl+H and the display's context menu,
// each control of the table by its control enum, and the steps that finish
// building a window. A base of TScientificForm and TStandardForm; Qt only.
#pragma once

#include "core/dialogs/dialogs.h"
#include "ui/parts/displaymenu.h"
#include "ui/parts/clipboard.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/guardedrun.h"
#include "ui/parts/tablecontrols.h"
#include "ui/parts/textpanel.h"
#include "ui/windows/windowplace.h"

#include <QLayout>
#include <QObject>
#include <QWidget>

#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace vesk {

// The part of a calculator window that talks to its core: Form is the window
// (a QMainWindow with Refresh()), Calculator its core, ControlId its control
// enum (ending in Count). The window derives from QMainWindow first and from
// this second, so the core is made after the window's QObject and goes
// before it.
template <class Form, class Calculator, class ControlId>
class CalculatorForm {
public:
    // The control's widget, or its QAction for a menu command.
    QObject *Control(ControlId control) const { return FControls[static_cast<int>(control)]; }

    Calculator &Core() { return FCore; }
    const Calculator &Core() const { return FCore; }

    // Enters the result of a line of the calculation tape as MR enters the
    // memory (an error line enters nothing), under the guard.
    void RecallTapeLine(std::string_view line)
    {
        Handle([&] { FCore.RecallTapeLine(line); });
    }
    // Whether the tape window is shown, for the display's context menu.
    void SetTapeShown(bool shown) { FDisplayMenu->SetTapeShown(shown); }

protected:
    explicit CalculatorForm(IDialogService &dialogs) : FDialogs(dialogs), FCore(dialogs) {}
    ~CalculatorForm() = default;
    CalculatorForm(const CalculatorForm &) = delete;
    CalculatorForm &operator=(const CalculatorForm &) = delete;

    // Runs one event's work on the core under the guard, then refreshes.
    template <class Work>
    void Handle(Work &&work)
    {
        RunThenRefresh(FDialogs, Window(), std::forward<Work>(work));
    }

    // Ctrl+V, Shift+Insert and the display menu's Paste.
    void PasteNumber()
    {
        Handle([this] {
            const ClipboardText clip = ReadClipboard();
            FCore.PasteNumber(clip.text, clip.ownCopy);
        });
    }

    // Keeps object as the control's, for Control().
    template <class T>
    T *AddControl(ControlId control, T *object)
    {
        FControls[static_cast<int>(control)] = object;
        return object;
    }

    // Once every control and menu is in place: the window takes its fixed
    // size from its client area and menu bar and its designed place and
    // palette. Ctrl+C then copies the display, Ctrl+V and Shift+Insert paste
    // a number as MR enters the memory value, Ctrl+H runs toggleTape; the
    // display's context menu offers the same three.
    void FinishWindow(const WindowPlace &place, TextPanel *display, std::function<void()> toggleTape)
    {
        Form *form = &Window();
        form->layout()->setSizeConstraint(QLayout::SetFixedSize);
        PlaceFixedWindow(form, place.FrameTopLeft());
        UseDesignedPalette(form);
        AddCopyShortcut(form, display);
        AddPasteShortcut(form, [this] { PasteNumber(); });
        AddTapeShortcut(form, toggleTape);
        FDisplayMenu = new DisplayContextMenu(display, {.copy = [display] { CopyDisplayText(display->text()); },
                                                        .paste = [this] { PasteNumber(); },
                                                        .toggleTape = std::move(toggleTape)});
    }

    IDialogService &FDialogs;
    Calculator FCore;
    DisplayContextMenu *FDisplayMenu = nullptr; // owned by the display panel

private:
    std::array<QObject *, static_cast<int>(ControlId::Count)> FControls{}; // owned by Qt's parent chain

    Form &Window() { return static_cast<Form &>(*this); }
};

} // namespace vesk
