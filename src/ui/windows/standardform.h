// TStandardForm: the standard window, a thin Qt form over StandardCalculator.
// Built in code from the control table; every click, typed character and menu
// command calls the core under the run-time error guard, then Refresh()
// mirrors the core's view state into the widgets. Every control carries its
// designed name from the control table as its objectName, which tests and
// the driver use.
#pragma once

#include "core/standard/standardcore.h"

#include <QMainWindow>

#include <memory>

namespace vesk {

class TStandardForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TStandardForm(IDialogService &dialogs, QWidget *parent = nullptr);
    ~TStandardForm() override;

    StandardCalculator &Core() { return FCore; }
    const StandardCalculator &Core() const { return FCore; }

    // Copies the core's view state into the widgets.
    void Refresh();

    // What a click on the control does: the keys run in the core, the menu
    // commands here.
    void Click(TStdControl control);

    // Enters the result of a line of the calculation tape as MR enters the
    // memory (an error line enters nothing), under the guard.
    void RecallTapeLine(std::string_view line);
    // Whether the tape window is shown, for the display's context menu.
    void SetTapeShown(bool shown);

signals:
    // View > Scientific: the application hides this window and shows the scientific one.
    void scientificRequested();
    // The window was closed by the user (FormClose): the application ends.
    void closed();
    // Ctrl+H or the display menu's Show tape: shows or hides the tape window.
    void tapeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool event(QEvent *event) override;
    // Runs one event's work on the core under the guard, then refreshes.
    template <class Work>
    void Handle(Work &&work);
    // Ctrl+V, Shift+Insert and the display menu's Paste.
    void PasteNumber();

    IDialogService &FDialogs;
    StandardCalculator FCore;
    struct Widgets;
    std::unique_ptr<Widgets> FWidgets; // the widgets themselves are owned by Qt's parent chain
};

} // namespace vesk
