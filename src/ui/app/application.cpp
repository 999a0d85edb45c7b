#include "ui/app/application.h"

#include "ui/app/aboutbox.h"
#include "ui/app/qtdialogs.h"
#include "core/display/checkedfloat.h"
#include "core/display/dialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <functional>
#include <memory>

namespace vesk {

namespace {

// Watches the main window for events of one type and calls onEvent for
// each (once only, if told so): its close event ends the program in any way
// it is closed (nothing in the forms refuses a close); its first paint lets
// the hidden windows be built.
class TEventWatcher final : public QObject {
public:
    TEventWatcher(QObject *parent, QEvent::Type type, bool once, std::function<void()> onEvent)
        : QObject(parent)
        , FType(type)
        , FOnce(once)
        , FOnEvent(std::move(onEvent))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == FType) {
            if (FOnce) {
                watched->removeEventFilter(this);
                deleteLater();
            }
            FOnEvent();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type FType;
    bool FOnce;
    std::function<void()> FOnEvent;
};

} // namespace

struct TApplicationWindows::Windows {
    IDialogService *dialogs = nullptr;
    // Created in this order (the main window first, the others once it is
    // drawn) and released in the reverse order.
    std::unique_ptr<TScientificForm> scientific;
    std::unique_ptr<TStandardForm> standard;
    std::unique_ptr<TAboutBox> about;
    QWidget *active = nullptr;
    bool ended = false;
};

TApplicationWindows::TApplicationWindows(IDialogService &dialogs, QObject *parent)
    : QObject(parent)
    , FWindows(std::make_unique<Windows>())
{
    Windows &w = *FWindows;
    w.dialogs = &dialogs;
    w.scientific = std::make_unique<TScientificForm>(dialogs);
    w.active = w.scientific.get();

    // View > Standard in the scientific window.
    connect(w.scientific.get(), &TScientificForm::standardRequested, this, [this] {
        Windows &ws = *FWindows;
        if (ws.ended)
            return;
        TStandardForm *standard = StandardForm();
        ws.scientific->hide();
        ws.active = standard;
        standard->show();
        standard->raise();
        standard->activateWindow();
    });
    w.scientific->installEventFilter(new TEventWatcher(this, QEvent::Close, false, [this] {
        if (!FWindows || FWindows->ended)
            return;
        Windows &ws = *FWindows;
        ws.ended = true;
        ws.active = nullptr;
        if (ws.standard)
            ws.standard->hide();
        emit ended();
    }));
}

void TApplicationWindows::Complete() const
{
    Windows &w = *FWindows;
    if (w.standard)
        return;
    w.standard = std::make_unique<TStandardForm>(*w.dialogs);
    w.about = std::make_unique<TAboutBox>();
    // View > Scientific in the standard window.
    connect(w.standard.get(), &TStandardForm::scientificRequested, this, [this] {
        Windows &ws = *FWindows;
        if (ws.ended)
            return;
        ws.standard->hide();
        ws.active = ws.scientific.get();
        ws.scientific->show();
        ws.scientific->raise();
        ws.scientific->activateWindow();
    });
    // Closing the standard window closes the main window, hidden or not.
    connect(w.standard.get(), &TStandardForm::closed, this, [this] {
        if (FWindows && !FWindows->ended)
            FWindows->scientific->close();
    });
    emit const_cast<TApplicationWindows *>(this)->completed();
}

bool TApplicationWindows::Completed() const
{
    return FWindows->standard != nullptr;
}

TApplicationWindows::~TApplicationWindows()
{
    // Taken out first: what the windows do while they go finds none.
    const std::unique_ptr<Windows> windows = std::move(FWindows);
    windows->about.reset();
    windows->standard.reset();
    windows->scientific.reset();
}

TScientificForm *TApplicationWindows::ScientificForm() const
{
    return FWindows->scientific.get();
}

TStandardForm *TApplicationWindows::StandardForm() const
{
    Complete();
    return FWindows->standard.get();
}

TAboutBox *TApplicationWindows::AboutBox() const
{
    Complete();
    return FWindows->about.get();
}

void TApplicationWindows::Start()
{
    // The first frame of the main window is drawn first; the hidden windows
    // are built in the idle time right after it, so they are ready long
    // before anyone can ask for them.
    FWindows->scientific->installEventFilter(new TEventWatcher(this, QEvent::Paint, true, [this] {
        QTimer::singleShot(0, this, [this] {
            if (FWindows && !FWindows->ended)
                Complete();
        });
    }));
    FWindows->scientific->show();
}

QWidget *TApplicationWindows::ActiveCalculatorWindow() const
{
    return FWindows->active;
}

bool TApplicationWindows::Ended() const
{
    return FWindows->ended;
}

int RunProgram()
{
    // The application title names the program on the taskbar and titles the
    // run-time error box. Only the application name is set: a display name
    // would be appended to every window title.
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    // Lets the desktop find the program's entry and icon (data/).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VeskCalculator2"));
    fp::ResetEnvironment();

    QtDialogService dialogs;
    TApplicationWindows windows(dialogs);
    QObject::connect(&windows, &TApplicationWindows::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The program's icon for the title bar and the task bar, set with the
    // hidden windows once the main window is drawn: reading the pictures
    // would otherwise delay its first appearance. Only the sizes a title bar
    // or task bar uses are given; launchers take larger ones from the
    // installed icon theme. (The SVG source is not used: Qt's SVG plugin is
    // optional.)
    QObject::connect(&windows, &TApplicationWindows::completed, qApp, [&] {
        dialogs.SetAboutBox(windows.AboutBox());
        QIcon icon;
        for (int size : {16, 32, 48, 64})
            icon.addFile(QStringLiteral(":/icons/%1/org.example.VeskCalculator2.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    windows.Start();
    return QApplication::exec();
}

} // namespace vesk
