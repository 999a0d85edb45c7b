// TScientificForm: the scientific window (the main window), a thin Qt form
// over ScientificCalculator. Built in code from the control table; every click,
// typed character and menu command calls the core under the run-time error
// guard, then Refresh() mirrors the core's view state into the widgets.
// Every control carries its designed name from the control table as its
// objectName, which tests and the driver use.
#pragma once

#include "core/scientific/scientificcore.h"

#include <QMainWindow>

#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace vesk {

class TScientificForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TScientificForm(IDialogService &dialogs, QWidget *parent = nullptr);
    ~TScientificForm() override;

    ScientificCalculator &Core() { return FCore; }
    const ScientificCalculator &Core() const { return FCore; }

    // Copies the core's view state into the widgets.
    void Refresh();

    // What a click on the control does: the keys, the mode controls and the
    // view commands run in the core, Exit, Standard and About here.
    void Click(TSciControl control);

    // Enters the result of a line of the calculation tape as MR enters the
    // memory (an error line enters nothing), under the guard.
    void RecallTapeLine(std::string_view line);
    // Whether the tape window is shown, for the display's context menu.
    void SetTapeShown(bool shown);

signals:
    // View > Standard: the application hides this window and shows the standard one.
    void standardRequested();
    // Ctrl+H or the display menu's Show tape: shows or hides the tape window.
    void tapeRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void CreateMenu();
    // Runs one event's work on the core under the guard, then refreshes.
    template <class Work>
    void Handle(Work &&work);
    void mnExitClick();
    void mnStandardClick();
    void mnAboutClick();
    // Ctrl+V, Shift+Insert and the display menu's Paste.
    void PasteNumber();
    // Typed characters of the window and of the five mode controls; false
    // when the press types nothing.
    bool FormKeyPress(const QKeyEvent *event);
    bool IsModeControl(const QObject *object) const;

    IDialogService &FDialogs;
    ScientificCalculator FCore;
    struct Widgets;
    std::unique_ptr<Widgets> FWidgets; // the widgets themselves are owned by Qt's parent chain
};

} // namespace vesk
