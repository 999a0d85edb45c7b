// Key-to-display latency in the real scientific window on Qt's offscreen
// platform: the time from sending a key event (a typed key, or a mouse click
// on a key) to the display carrying its new text, per key, with the 50th and
// 99th percentiles as counters (target: p99 under 0,5 ms). The "Painted"
// variants also let the window repaint before the clock stops. The baseline,
// measured in the same run, is a bare Qt window whose key handler only sets a
// label's text.
#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "ui/app/application.h"
#include "ui/parts/utf8text.h"
#include "ui/windows/scientificform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time of this thread, in microseconds. On a busy machine the wall
// clock of a key also counts the time other processes held the processor; the
// CPU-time percentiles show the window's own cost.
double ThreadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Wall-clock and CPU-time samples of one benchmark run, in microseconds.
struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
    Clock::time_point wallStart;
    double cpuStart = 0;

    void Start()
    {
        wallStart = Clock::now();
        cpuStart = ThreadCpuMicroseconds();
    }
    void Stop()
    {
        const double cpuStop = ThreadCpuMicroseconds();
        const Clock::time_point wallStop = Clock::now();
        wall.push_back(std::chrono::duration<double, std::micro>(wallStop - wallStart).count());
        cpu.push_back(cpuStop - cpuStart);
    }
};

struct LatencyKey {
    Qt::Key key;
    const char *text;
};

// "12+34*56" and Enter, typed over and over: digits, operators and results.
constexpr LatencyKey kTypedCycle[] = {{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_Plus, "+"},
                                {Qt::Key_3, "3"}, {Qt::Key_4, "4"}, {Qt::Key_Asterisk, "*"},
                                {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_Return, "\r"}};
constexpr vesk::TSciKey kClickCycle[] = {
    vesk::TSciKey::sk1, vesk::TSciKey::sk2,     vesk::TSciKey::skAdd,  vesk::TSciKey::sk3,
    vesk::TSciKey::sk4, vesk::TSciKey::skMultiply, vesk::TSciKey::sk5, vesk::TSciKey::sk6,
    vesk::TSciKey::skEqual, vesk::TSciKey::skSqrt, vesk::TSciKey::skSin, vesk::TSciKey::skClear};

const QString kDisplayName = vesk::FromStd(vesk::SciControl(vesk::TSciControl::pnDisplay).name);

// The bare window of the baseline: a key handler that sets a label's text.
class BareWindow final : public QWidget {
public:
    BareWindow()
    {
        FLabel = new QLabel(this);
        FLabel->setObjectName(kDisplayName);
        FLabel->setGeometry(8, 8, 289, 33);
        resize(480, 300);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        FText = FText.size() > 14 ? event->text() : FText + event->text();
        FLabel->setText(FText);
        event->accept();
    }

private:
    QLabel *FLabel;
    QString FText;
};

struct BenchWindows {
    vesk::RecordingDialogService dialogs;
    std::unique_ptr<vesk::AppWindows> app;
    std::unique_ptr<BareWindow> bare;
};

BenchWindows *Windows = nullptr;

double Percentile(std::vector<double> &samples, double q)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
}

void Report(benchmark::State &state, Samples &samples)
{
    if (samples.wall.empty())
        return;
    state.counters["p50_us"] = Percentile(samples.wall, 0.50);
    state.counters["p99_us"] = Percentile(samples.wall, 0.99);
    state.counters["p99_cpu_us"] = Percentile(samples.cpu, 0.99);
}

// Types the cycle into window; painted: process the repaint before stopping the clock.
void TypeKeys(benchmark::State &state, QWidget *window, QLabel *display, bool painted)
{
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const LatencyKey &key = kTypedCycle[next];
        next = (next + 1) % std::size(kTypedCycle);
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, QString::fromLatin1(key.text));
        samples.Start();
        QApplication::sendEvent(window, &press);
        if (painted)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(display->text().size());
        samples.Stop();
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, QString::fromLatin1(key.text));
        QApplication::sendEvent(window, &release);
        if (!painted)
            QCoreApplication::processEvents();
    }
    Report(state, samples);
}

QLabel *DisplayOf(QWidget *window)
{
    return window->findChild<QLabel *>(kDisplayName);
}

void BM_TypedKeyToDisplay(benchmark::State &state)
{
    QWidget *form = Windows->app->ScientificForm();
    TypeKeys(state, form, DisplayOf(form), state.range(0) != 0);
}
BENCHMARK(BM_TypedKeyToDisplay)->ArgName("painted")->Arg(0)->Arg(1);

void BM_TypedKeyToDisplayBaseline(benchmark::State &state)
{
    TypeKeys(state, Windows->bare.get(), DisplayOf(Windows->bare.get()), state.range(0) != 0);
}
BENCHMARK(BM_TypedKeyToDisplayBaseline)->ArgName("painted")->Arg(0)->Arg(1);

void BM_ClickToDisplay(benchmark::State &state)
{
    QWidget *form = Windows->app->ScientificForm();
    QLabel *display = DisplayOf(form);
    std::vector<QPushButton *> buttons;
    for (const vesk::TSciKey key : kClickCycle)
        buttons.push_back(form->findChild<QPushButton *>(vesk::FromStd(vesk::SciKeyInfo(key).name)));
    if (std::count(buttons.begin(), buttons.end(), nullptr) != 0) {
        state.SkipWithError("a key of the scientific window is missing");
        return;
    }
    const bool painted = state.range(0) != 0;
    Samples samples;
    std::vector<std::vector<double>> perKey(buttons.size()); // VESK_LATENCY_DETAIL prints them
    std::size_t next = 0;
    for (auto _ : state) {
        QPushButton *button = buttons[next];
        next = (next + 1) % buttons.size();
        const QPointF local(button->width() / 2.0, button->height() / 2.0);
        const QPointF global = button->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        samples.Start();
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
        if (painted)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(display->text().size());
        samples.Stop();
        perKey[(next + buttons.size() - 1) % buttons.size()].push_back(samples.cpu.back());
        if (!painted)
            QCoreApplication::processEvents();
    }
    Report(state, samples);
    if (qEnvironmentVariableIsSet("VESK_LATENCY_DETAIL"))
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            std::vector<double> &keySamples = perKey[i];
            std::sort(keySamples.begin(), keySamples.end());
            if (!keySamples.empty())
                std::fprintf(stderr, "  %-12s n=%zu CPU p50=%.1f us p99=%.1f us\n",
                             vesk::SciKeyInfo(kClickCycle[i]).name.data(), keySamples.size(),
                             keySamples[keySamples.size() / 2], keySamples[keySamples.size() * 99 / 100]);
        }
}
BENCHMARK(BM_ClickToDisplay)->ArgName("painted")->Arg(0)->Arg(1);

// Checks that a typed key reaches the display, so the figures measure real work.
bool KeysReachDisplay()
{
    QWidget *form = Windows->app->ScientificForm();
    QLabel *display = DisplayOf(form);
    if (!display)
        return false;
    for (const LatencyKey &key : {LatencyKey{Qt::Key_7, "7"}, LatencyKey{Qt::Key_8, "8"}}) {
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, QString::fromLatin1(key.text));
        QApplication::sendEvent(form, &press);
    }
    const bool ok = display->text() == QStringLiteral("78");
    QKeyEvent clear(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString());
    QApplication::sendEvent(form, &clear);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    BenchWindows windows;
    windows.app = std::make_unique<vesk::AppWindows>(windows.dialogs);
    windows.app->Start();
    windows.bare = std::make_unique<BareWindow>();
    windows.bare->show();
    QCoreApplication::processEvents();
    Windows = &windows;
    if (!KeysReachDisplay()) {
        std::fprintf(stderr, "bench_latency: typed keys do not reach the scientific display\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Windows = nullptr;
    return 0;
}
