// The program's three windows and how they meet: the scientific window (the
// main window), the standard window and the About dialog, created in that
// order, the last two in the idle time right after the main window's first
// frame (or when asked for before that); View > Standard / View > Scientific switch between the calculator
// windows; closing either calculator window, or File > Exit, ends the program.
// Used by RunProgram (main()) with the Qt dialog service and by the driver
// with a recorder.
#pragma once

#include <QObject>

#include <memory>

class QIcon;
class QWidget;

namespace vesk {

class IDialogService;
class TScientificForm;
class TStandardForm;
class TAboutBox;

class TApplicationWindows : public QObject {
    Q_OBJECT
public:
    explicit TApplicationWindows(IDialogService &dialogs, QObject *parent = nullptr);
    ~TApplicationWindows() override;

    TScientificForm *ScientificForm() const;
    // Build the hidden windows first if they are not built yet.
    TStandardForm *StandardForm() const;
    TAboutBox *AboutBox() const;

    // Shows the main window (start-up); the hidden windows follow its first frame.
    void Start();
    // Whether the hidden windows are built.
    bool Completed() const;
    // The calculator window that is shown, or nullptr once the program has ended.
    QWidget *ActiveCalculatorWindow() const;
    bool Ended() const;

signals:
    // The main window was closed: the program ends.
    void ended();
    // The hidden windows were built.
    void completed();

private:
    void Complete() const;

    struct Windows;
    std::unique_ptr<Windows> FWindows;
};

// Makes the style Qt chose the program's: the same, but that no picture is
// read until it is drawn. Before any window is made.
void InstallProgramStyle();

// The program's icon for title bars and task bars.
QIcon ProgramIcon();

// The program in the QApplication its caller made: the application title,
// the three windows with the Qt message boxes, the program icon, and the event
// loop until the main window closes. Returns the loop's exit code.
int RunProgram();

} // namespace vesk
