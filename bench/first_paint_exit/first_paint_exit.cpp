// Loaded into a Qt program with LD_PRELOAD by scripts/bench-startup-work: ends
// the program the moment its first frame is drawn, so that a profiler counts
// the work from the program's start to its first frame and nothing after it.
// The first paint event of any widget marks the frame; the exit comes in the
// event loop's next turn, after the frame has gone to the window system, and
// skips every destructor (_exit), so no teardown is counted either.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <unistd.h>

namespace {

class FirstPaintExit final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!FSeen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            FSeen = true;
            QTimer::singleShot(0, this, [] { _exit(0); });
        }
        return false;
    }

private:
    bool FSeen = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
