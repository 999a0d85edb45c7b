// CalcTapeWindow: the calculation tape's window, "VESK Calculator 2 - Tape". It
// lists the tape's lines, newest last and kept in view. Enter or a
// double-click on a line asks for its result in the active calculator window
// (recallRequested); Ctrl+C copies the selected lines; "Clear tape" empties
// the tape; Ctrl+H asks to hide the window again. It shows a CalcTape that
// AppWindows owns, and is made by it on first use (never before the
// main window's first frame). Designed palette and Arial bold fonts, fixed
// size, like the calculator windows.
#pragma once

#include <QWidget>

#include <cstddef>
#include <deque>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vesk {

class CalcTape;

class CalcTapeWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalcTapeWindow(CalcTape &tape, QWidget *parent = nullptr);
    ~CalcTapeWindow() override;

    // The tape changed: the list follows it now while the window is shown,
    // otherwise when it is next shown.
    void TapeChanged();
    // A line of text above the list (the tape cannot be kept, a damaged file
    // was set aside); an empty text hides it.
    void ShowNote(const QString &text);

    QListWidget *List() const { return FList; }

signals:
    // Enter or a double-click on line index (0 = the oldest).
    void recallRequested(std::size_t index);
    // Ctrl+H.
    void toggleRequested();
    // Shown or hidden.
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Refresh();
    void CopySelectedLines() const;

    CalcTape &FTape;
    QLabel *FNote = nullptr;
    QListWidget *FList = nullptr;
    QPushButton *FClear = nullptr;
    std::deque<std::string> FShown; // the lines the list holds
    bool FStale = true;
};

} // namespace vesk
