// VESK Calculator 2: creates the three windows (the scientific calculator,
// the main window; the standard calculator and the About dialog, hidden),
// shows the main window and runs the event loop until the main window closes.
// --help and --version answer before the toolkit starts; any other argument
// the toolkit does not take ends the program with status 2.
#include "ui/app/application.h"
#include "ui/app/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = vesk::AnswerInformationOptions(argc, argv))
        return *status;
    QApplication app(argc, argv);
    // argc now counts what the toolkit left: a plain start asks nothing more.
    if (argc > 1)
        if (const std::optional<int> status = vesk::RefuseOtherArguments(QCoreApplication::arguments()))
            return *status;
    return vesk::RunProgram();
}
