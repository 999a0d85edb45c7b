// TStandardForm: the standard window, a thin Qt form over StandardCalculator.
// Built in code from the control table; every click, typed character and menu
// command calls the core under the run-time error guard, then Refresh()
// applies what changed in the core's view (StdView). Every control carries
// its designed name from the control table as its objectName (for screen
// readers and scripts); Control() gives each control of the table by its
// TStdControl.
#pragma once

#include "core/standard/standardcore.h"
#include "core/standard/standardview.h"
#include "ui/windows/calculatorform.h"

#include <QMainWindow>

#include <memory>

namespace vesk {

class TStandardForm : public QMainWindow, public CalculatorForm<TStandardForm, StandardCalculator, TStdControl> {
    Q_OBJECT
public:
    explicit TStandardForm(IDialogService &dialogs, QWidget *parent = nullptr);
    ~TStandardForm() override;

    // Applies what changed in the core's view since the last refresh.
    void Refresh();

    // What a click on the control does: the keys run in the core, the menu
    // commands here.
    void Click(TStdControl control);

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
    void CreateMenu();
    void CreateControls();

    struct Widgets;
    std::unique_ptr<Widgets> FWidgets; // the widgets themselves are owned by Qt's parent chain
    // The view the widgets show: as built, the empty display and indicator
    // and no red key, until the first refresh.
    StdView FShown;
};

} // namespace vesk
