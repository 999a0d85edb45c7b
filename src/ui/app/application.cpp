#include "ui/app/application.h"

#include "ui/app/aboutbox.h"
#include "ui/app/qtdialogs.h"
#include "ui/app/tapekeeper.h"
#include "core/tape/tapefile.h"
#include "core/floating/checkedfloat.h"
#include "core/dialogs/dialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "ui/windows/tapeform.h"
#include "core/tape/calctape.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <qdrawutil.h>

#include <cstdlib>
#include <functional>
#include <memory>

// The icons are compiled into this static library: referenced here, so that
// every program linking it has them.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace vesk {

namespace {

// Watches the main window for events of one type and calls onEvent for
// each (once only, if told so): its close event ends the program in any way
// it is closed (nothing in the forms refuses a close); its first paint lets
// the hidden windows be built.
class EventWatcher final : public QObject {
public:
    EventWatcher(QObject *parent, QEvent::Type type, bool once, std::function<void()> onEvent)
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

// A PNG picture, read by Qt's own reader without asking the image format
// plugins first (which loads them all).
QPixmap ReadPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// One of a style's standard icons, read from its pictures only when it is
// first drawn or measured. Reading a picture by name has Qt load every image
// format plugin to ask whether it reads it.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle *style, QStyle::StandardPixmap which) : FStyle(style), FWhich(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("VeskDeferredStandardIcon"); }
    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon &Icon()
    {
        if (!FRead) {
            FRead = true;
            if (FStyle)
                FIcon = FStyle->standardIcon(FWhich);
        }
        return FIcon;
    }

    QPointer<const QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    bool FRead = false;
    QIcon FIcon;
};

// The style Qt chose for the program, drawn the same, but that it reads no
// picture by name before it shows one:
// - the arrow of a menu bar's overflow button, asked for whenever a menu bar
//   is made and drawn only when its menus do not fit (never, in these fixed
//   windows), is read when it is drawn;
// - under Fusion, the frame of a group box without a title or check box (the
//   scientific window's two) is drawn from Fusion's picture of it, read once
//   as PNG, 3 pixels below the box's top, where Fusion draws it.
// And one thing it does differently: a menu bar never keeps the keyboard.
// Qt leaves a menu bar in its keyboard mode, holding the focus with a title
// highlighted, after Escape closes its menu or when an access key (Alt+V)
// opened it, and after Alt pressed alone. The typed keys then go to the bar,
// not to the calculator: Enter opens the menu again. The access keys still
// open the menus, and the arrow keys move among them while one is open.
class CalculatorStyle final : public QProxyStyle {
public:
    explicit CalculatorStyle(QStyle *base)
        : QProxyStyle(base)
        , FFusion(qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") == 0)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        if (element == PE_FrameGroupBox && FFusion && box && !box->isCheckable() && box->title().isEmpty()) {
            constexpr int kFrameTop = 3;
            constexpr QMargins kBorder(6, 6, 6, 6);
            if (!FGroupBoxFrameRead) {
                FGroupBoxFrameRead = true;
                FGroupBoxFrame = ReadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
            }
            // Without the picture (another Qt), Fusion draws the frame itself.
            if (!FGroupBoxFrame.isNull()) {
                qDrawBorderPixmap(painter, option->rect.adjusted(0, kFrameTop, 0, 0), kBorder, FGroupBoxFrame);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    bool FFusion;
    mutable bool FGroupBoxFrameRead = false;
    mutable QPixmap FGroupBoxFrame;
};

} // namespace

void InstallProgramStyle()
{
    if (!dynamic_cast<CalculatorStyle *>(QApplication::style()))
        QApplication::setStyle(new CalculatorStyle(QApplication::style()));
}

QIcon ProgramIcon()
{
    InitIconResources();
    // Only the sizes a title bar or task bar uses; launchers take larger ones
    // from the installed icon theme. (The SVG source is not used: Qt's SVG
    // plugin is optional.)
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(ReadPng(QStringLiteral(":/icons/%1/org.example.VeskCalculator2.png").arg(size)));
    return icon;
}

struct AppWindows::Windows {
    IDialogService *dialogs = nullptr;
    // Made first and released last: the cores write to it.
    CalcTape tape;
    // Created in this order (the main window first, the others once it is
    // drawn) and released in the reverse order.
    std::unique_ptr<TScientificForm> scientific;
    std::unique_ptr<TStandardForm> standard;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<CalcTapeWindow> tapeForm;
    QString tapeNote;
    QWidget *active = nullptr;
    bool ended = false;
};

AppWindows::AppWindows(IDialogService &dialogs, QObject *parent)
    : QObject(parent)
    , FWindows(std::make_unique<Windows>())
{
    Windows &w = *FWindows;
    w.dialogs = &dialogs;
    w.scientific = std::make_unique<TScientificForm>(dialogs);
    w.active = w.scientific.get();
    w.scientific->Core().SetTape(&w.tape);
    w.tape.onChanged = [this] {
        if (FWindows->tapeForm)
            FWindows->tapeForm->TapeChanged();
        emit tapeChanged();
    };
    connect(w.scientific.get(), &TScientificForm::tapeRequested, this, &AppWindows::ToggleTape);

    // View > Standard in the scientific window.
    connect(w.scientific.get(), &TScientificForm::standardRequested, this, [this] {
        Windows &ws = *FWindows;
        if (ws.ended)
            return;
        BuildHiddenWindows();
        TStandardForm *standard = ws.standard.get();
        ws.scientific->hide();
        ws.active = standard;
        standard->show();
        standard->raise();
        standard->activateWindow();
    });
    w.scientific->installEventFilter(new EventWatcher(this, QEvent::Close, false, [this] {
        if (!FWindows || FWindows->ended)
            return;
        Windows &ws = *FWindows;
        ws.ended = true;
        ws.active = nullptr;
        if (ws.standard)
            ws.standard->hide();
        if (ws.tapeForm)
            ws.tapeForm->hide();
        emit ended();
    }));
}

void AppWindows::BuildHiddenWindows()
{
    Windows &w = *FWindows;
    if (w.standard)
        return;
    w.standard = std::make_unique<TStandardForm>(*w.dialogs);
    w.standard->Core().SetTape(&w.tape);
    w.standard->SetTapeShown(w.tapeForm && w.tapeForm->isVisible());
    connect(w.standard.get(), &TStandardForm::tapeRequested, this, &AppWindows::ToggleTape);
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
    emit completed();
}

bool AppWindows::Completed() const
{
    return FWindows->standard != nullptr;
}

AppWindows::~AppWindows()
{
    // Taken out first: what the windows do while they go finds none.
    const std::unique_ptr<Windows> windows = std::move(FWindows);
    windows->tape.onChanged = nullptr;
    windows->tapeForm.reset();
    windows->about.reset();
    windows->standard.reset();
    windows->scientific.reset();
}

TScientificForm *AppWindows::ScientificForm() const
{
    return FWindows->scientific.get();
}

TStandardForm *AppWindows::StandardForm() const
{
    return FWindows->standard.get();
}

TAboutBox *AppWindows::AboutBox() const
{
    return FWindows->about.get();
}

void AppWindows::Start()
{
    // The first frame of the main window is drawn first; the hidden windows
    // are built in the idle time right after it, so they are ready long
    // before anyone can ask for them.
    FWindows->scientific->installEventFilter(new EventWatcher(this, QEvent::Paint, true, [this] {
        QTimer::singleShot(0, this, [this] {
            if (FWindows && !FWindows->ended)
                BuildHiddenWindows();
        });
    }));
    FWindows->scientific->show();
}

CalcTape &AppWindows::Tape() const
{
    return FWindows->tape;
}

bool AppWindows::HasTapeForm() const
{
    return FWindows->tapeForm != nullptr;
}

CalcTapeWindow *AppWindows::TapeForm() const
{
    return FWindows->tapeForm.get();
}

CalcTapeWindow *AppWindows::EnsureTapeForm()
{
    Windows &w = *FWindows;
    if (!w.tapeForm) {
        emit tapeFirstShown();
        w.tapeForm = std::make_unique<CalcTapeWindow>(w.tape);
        w.tapeForm->ShowNote(w.tapeNote);
        connect(w.tapeForm.get(), &CalcTapeWindow::toggleRequested, this, &AppWindows::ToggleTape);
        connect(w.tapeForm.get(), &CalcTapeWindow::recallRequested, this,
                [this](std::size_t index) { RecallTapeLine(index); });
        connect(w.tapeForm.get(), &CalcTapeWindow::shownChanged, this, [this](bool shown) {
            Windows &ws = *FWindows;
            ws.scientific->SetTapeShown(shown);
            if (ws.standard)
                ws.standard->SetTapeShown(shown);
        });
    }
    return w.tapeForm.get();
}

void AppWindows::ToggleTape()
{
    if (FWindows->ended)
        return;
    CalcTapeWindow *tape = EnsureTapeForm();
    if (tape->isVisible()) {
        tape->hide();
        return;
    }
    tape->show();
    tape->raise();
    tape->activateWindow();
}

bool AppWindows::RecallTapeLine(std::size_t index)
{
    Windows &w = *FWindows;
    if (w.ended || index >= w.tape.Lines().size())
        return false;
    // A copy: the recall may add to the tape (an error line's box).
    const std::string line = w.tape.Lines()[index];
    if (w.active == w.scientific.get())
        w.scientific->RecallTapeLine(line);
    else if (w.standard && w.active == w.standard.get())
        w.standard->RecallTapeLine(line);
    return true;
}

void AppWindows::SetTapeNote(const QString &text)
{
    FWindows->tapeNote = text;
    if (FWindows->tapeForm)
        FWindows->tapeForm->ShowNote(text);
}

QWidget *AppWindows::ActiveCalculatorWindow() const
{
    return FWindows->active;
}

bool AppWindows::Ended() const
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
    InstallProgramStyle();

    QtDialogService dialogs;
    AppWindows windows(dialogs);
    QObject::connect(&windows, &AppWindows::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The program's icon for the title bar and the task bar, set with the
    // hidden windows once the main window is drawn: reading the pictures
    // would otherwise delay its first appearance.
    QObject::connect(&windows, &AppWindows::completed, qApp, [&] {
        dialogs.SetAboutBox(windows.AboutBox());
        QApplication::setWindowIcon(ProgramIcon());
    });
    // The tape's file is read after the first frame (with the hidden
    // windows) and written after each change, off the interface's thread.
    // Made after the windows, so it is gone, its last write done, before them.
    const TapeStore tapeKeeper(windows, TapeFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    windows.Start();
    return QApplication::exec();
}

} // namespace vesk
