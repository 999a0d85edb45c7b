// VESK Calculator 2: creates the three windows (the scientific calculator,
// the main window; the standard calculator and the About dialog, hidden),
// shows the main window and runs the event loop until the main window closes.
#include "app/aboutbox.h"
#include "app/application.h"
#include "app/qtdialogs.h"
#include "display/checkedfloat.h"
#include "display/dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application title names the program on the taskbar and titles the
    // run-time error box. Only the application name is set: a display name
    // would be appended to every window title.
    QApplication::setApplicationName(QString::fromUtf8(vesk::kApplicationTitle));
    // Lets the desktop find the program's entry and icon (data/).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VeskCalculator2"));
    vesk::fp::ResetEnvironment();

    vesk::QtDialogService dialogs;
    vesk::TApplicationWindows windows(dialogs);
    dialogs.SetAboutBox(windows.AboutBox());
    QObject::connect(&windows, &vesk::TApplicationWindows::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    windows.Start();
    // The program's icon for the title bar and the task bar, set once the
    // event loop runs: reading the pictures would otherwise delay the first
    // appearance of the window. Only the sizes a title bar or task bar uses
    // are given; launchers take larger ones from the installed icon theme.
    // (The SVG source is not used: Qt's SVG plugin is optional.)
    QTimer::singleShot(0, &app, [] {
        QIcon icon;
        for (int size : {16, 32, 48, 64})
            icon.addFile(QStringLiteral(":/icons/%1/org.example.VeskCalculator2.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}
