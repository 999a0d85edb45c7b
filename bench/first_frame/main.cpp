// Watches an X screen for windows drawing their first frame, for
// scripts/bench-startup: it follows every top-level window created on the
// screen (a Damage object on each) and prints one line, "<microseconds since
// the epoch> <window id>", the moment the X server reports the first drawing
// into a window that is mapped. Mapping alone draws nothing (Qt's windows have
// no background of their own), so the time is that of the first drawn frame,
// measured the same way for any program. Runs until killed.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstdlib>
#include <sys/time.h>

enum { kMaxWindows = 4096 };

static struct {
    Window id;
    Damage damage;
    int mapped;
    int drawn;
} windows[kMaxWindows];
static int windowCount;

static int IgnoreErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error; // a window gone before its Damage object was made
    return 0;
}

static int Find(Window id)
{
    for (int i = windowCount - 1; i >= 0; --i)
        if (windows[i].id == id)
            return i;
    return -1;
}

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    setvbuf(stdout, NULL, _IOLBF, 0);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            if (windowCount == kMaxWindows)
                windowCount = 0; // long gone windows make room
            int i = windowCount++;
            windows[i].id = event.xcreatewindow.window;
            windows[i].damage = XDamageCreate(display, windows[i].id, XDamageReportNonEmpty);
            windows[i].mapped = windows[i].drawn = 0;
        } else if (event.type == MapNotify) {
            int i = Find(event.xmap.window);
            if (i >= 0)
                windows[i].mapped = 1;
        } else if (event.type == DestroyNotify) {
            int i = Find(event.xdestroywindow.window);
            if (i >= 0)
                windows[i].id = None;
        } else if (event.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent *notify = reinterpret_cast<const XDamageNotifyEvent *>(&event);
            struct timeval now;
            gettimeofday(&now, NULL);
            int i = Find(notify->drawable);
            // Only the first report counts; repairing the damage keeps the
            // server from sending one for every later frame.
            XDamageSubtract(display, notify->damage, None, None);
            if (i >= 0 && windows[i].mapped && !windows[i].drawn) {
                windows[i].drawn = 1;
                printf("%lld %lu\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec, static_cast<unsigned long>(notify->drawable));
            }
        }
    }
}
