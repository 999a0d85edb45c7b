// The program's three windows and how they meet: the scientific window (the
// main window), the standard window and the About dialog, created in that
// order, the last two (the hidden windows) in the idle time right after the
// main window's first frame, or by View > Standard if it comes first; View >
// Standard / View > Scientific switch between the calculator windows; closing
// either calculator window, or File > Exit, ends the program.
// Both calculators write one calculation tape, which the tape window (made on
// its first use, Ctrl+H) shows.
// Used by RunProgram (main()) with the Qt dialog service and by the driver
// with a recorder.
#pragma once

#include <QObject>

#include <cstddef>
#include <memory>

class QIcon;
class QWidget;

namespace vesk {

class IDialogService;
class TScientificForm;
class TStandardForm;
class TAboutBox;
class CalcTapeWindow;
class CalcTape;

class AppWindows : public QObject {
    Q_OBJECT
public:
    explicit AppWindows(IDialogService &dialogs, QObject *parent = nullptr);
    ~AppWindows() override;

    TScientificForm *ScientificForm() const;
    // The hidden windows: nullptr until BuildHiddenWindows has built them.
    TStandardForm *StandardForm() const;
    TAboutBox *AboutBox() const;
    // Builds the standard window and the About dialog, unless they are built,
    // and then tells completed().
    void BuildHiddenWindows();
    // The calculation tape of both windows.
    CalcTape &Tape() const;
    // The tape window: nullptr until EnsureTapeForm has made it.
    CalcTapeWindow *TapeForm() const;
    // Makes the tape window, unless it is made (telling tapeFirstShown()
    // first), and returns it.
    CalcTapeWindow *EnsureTapeForm();
    // Whether the tape window is made (it is not until it is first used).
    bool HasTapeForm() const;
    // Ctrl+H: shows the tape window, or hides it when it is shown.
    void ToggleTape();
    // Enter on line index of the tape (0 = the oldest): its result goes into
    // the active calculator window as MR enters the memory. False when the
    // tape has no such line.
    bool RecallTapeLine(std::size_t index);
    // A line of text the tape window shows above its lines (that the tape
    // cannot be kept); kept until the window is made.
    void SetTapeNote(const QString &text);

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
    // A line was added to the tape, or the tape was cleared or replaced.
    void tapeChanged();
    // The tape window is about to be shown for the first time.
    void tapeFirstShown();

private:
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
