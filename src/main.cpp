// VESK Calculator 2: creates the three windows (the scientific calculator,
// the main window; the standard calculator and the About dialog, hidden),
// shows the main window and runs the event loop until the main window closes.
#include "ui/app/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return vesk::RunProgram();
}
