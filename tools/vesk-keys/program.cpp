#include "program.h"

#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "core/tape/calctape.h"
#include "ui/windows/tapeform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>

namespace vesk::keys {

namespace {

// Window-system notes (exposures, activations) and repaints wait in Qt's
// queues until the driver lets them through, between cases only. Each time
// costs a repaint of the shown windows and of every window shown since, so it
// comes seldom; the queues hold a few notes a case.
constexpr int kCasesBetweenEvents = 256;

} // namespace

bool EndWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // QObject::event is public; the window's own handler runs as usual.
    static_cast<QObject *>(watched)->event(event);
    ended = ended || event->isAccepted();
    return true;
}

Program::Program()
    : windows(dialogs)
    , scientificForm(windows.ScientificForm())
    , standardForm([this] {
        // Built at once: the standard window's controls need it.
        windows.BuildHiddenWindows();
        return windows.StandardForm();
    }())
    , sci(*scientificForm)
    , standard(*standardForm)
{
}

Program::~Program()
{
    scientificForm->removeEventFilter(&endWatcher);
}

ProgramLifecycle::~ProgramLifecycle() = default;

Program &ProgramLifecycle::BeginCase()
{
    if (!FProgram || FFreshPrograms || FProgram->windows.Ended() || !Reset())
        Build();
    if (++FCasesSinceEvents >= kCasesBetweenEvents) {
        QCoreApplication::processEvents();
        FCasesSinceEvents = 0;
    }
    // As at start-up: no window active yet and nothing focused, in either
    // window (a menu bar that an access key left with the focus would take
    // the next typed letters).
    QApplication::setActiveWindow(nullptr);
    for (QWidget *form : {static_cast<QWidget *>(FProgram->scientificForm), static_cast<QWidget *>(FProgram->standardForm)})
        if (QWidget *focus = form->focusWidget())
            focus->clearFocus();
    return *FProgram;
}

void ProgramLifecycle::Build()
{
    FProgram.reset();
    // Let the notes about the windows just destroyed go.
    QCoreApplication::processEvents();
    FCasesSinceEvents = 0;
    QGuiApplication::clipboard()->clear();
    FProgram = std::make_unique<Program>();
    FProgram->windows.Start();
    // Installed last, so it sees the close first.
    if (!FFreshPrograms)
        FProgram->scientificForm->installEventFilter(&FProgram->endWatcher);
}

bool ProgramLifecycle::Reset()
{
    Program &p = *FProgram;
    // An ended case closed the windows; the program itself goes on.
    const bool closed = p.endWatcher.ended;
    p.endWatcher.ended = false;
    if (p.windows.ActiveCalculatorWindow() != p.scientificForm) {
        // Back to the scientific window the way a person goes there.
        if (QAction *toScientific = p.standard.As<QAction>(stdScientific))
            toScientific->trigger();
        if (p.windows.Ended() || p.windows.ActiveCalculatorWindow() != p.scientificForm)
            return false;
    } else if (closed) {
        // Shown again as at start-up.
        p.scientificForm->show();
    }
    p.scientificForm->Core().Reset();
    p.standardForm->Core().Reset();
    p.dialogs.boxes.clear();
    if (!p.windows.Tape().Lines().empty())
        p.windows.Tape().Clear();
    // Closed, as at start-up: a tape window that an earlier case opened
    // would lay its list out again at every later calculation.
    if (CalcTapeWindow *tape = p.windows.TapeForm(); tape && tape->isVisible())
        tape->hide();
    QGuiApplication::clipboard()->clear();
    p.scientificForm->Refresh();
    p.standardForm->Refresh();
    return true;
}

} // namespace vesk::keys
