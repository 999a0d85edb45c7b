// vesk-keys: drives the calculator's real windows on Qt's offscreen platform
// from lines of key tokens read from standard input or from files, and prints
// one JSON line per case with what the windows show.
#include "driver.h"
#include "jsonwriter.h"

#include <QApplication>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// The offscreen platform talks about features it lacks; the driver's output
// is its JSON lines alone.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vesk-keys: %s\n", message.toLocal8Bit().constData());
}

struct Input {
    std::string name;
    std::FILE *file;
};

// Whether more input is already waiting to be read: then the output can stay
// in its buffer a little longer. A reader that waits for each answer before
// it writes the next line (a pipe as much as a terminal) is answered at once.
bool InputWaiting(int fd)
{
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

// Runs every case of one input; the output goes to standard output, written
// when no further input is waiting or the buffer is full.
void RunInput(vesk::keys::Driver &driver, const Input &input)
{
    const int fd = ::fileno(input.file);
    std::string pending; // read, not yet split into lines
    std::string out;
    char chunk[1 << 16];
    bool end = false;
    std::size_t start = 0;
    while (!end || start < pending.size()) {
        const std::size_t newline = pending.find('\n', start);
        if (newline == std::string::npos && !end) {
            // Keep what is left of the last line, then read on.
            pending.erase(0, start);
            start = 0;
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                end = true;
            else
                pending.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        const std::size_t lineEnd = newline == std::string::npos ? pending.size() : newline;
        std::string_view line(pending.data() + start, lineEnd - start);
        start = newline == std::string::npos ? pending.size() : newline + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // a CRLF line ending
        if (!vesk::keys::IsCaseLine(line))
            continue;
        try {
            out = driver.RunCase(line);
        } catch (const std::exception &error) {
            out = vesk::keys::ErrorJson(std::string("the case could not run: ") + error.what());
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (pending.find('\n', start) == std::string::npos && !InputWaiting(fd))
            std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        struct stat info {};
        std::FILE *file = nullptr;
        if (::stat(argv[i], &info) == 0 && S_ISDIR(info.st_mode))
            errno = EISDIR;
        else
            file = std::fopen(argv[i], "rb");
        if (!file) {
            std::fprintf(stderr, "vesk-keys: cannot read %s: %s\n", argv[i], std::strerror(errno));
            return 2;
        }
        inputs.push_back({argv[i], file});
    }
    if (inputs.empty())
        inputs.push_back({"standard input", stdin});

    // The windows live on the offscreen platform whatever the environment
    // says, and Qt sees no command-line options: every argument is a file.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    // VESK_KEYS_FRESH=1 builds a new program for every case instead of
    // bringing one back to its start-up state.
    const bool fresh = qEnvironmentVariableIntValue("VESK_KEYS_FRESH") != 0;
    vesk::keys::Driver driver(fresh);
    for (const Input &input : inputs) {
        RunInput(driver, input);
        if (input.file != stdin)
            std::fclose(input.file);
    }
    std::fflush(stdout);
    return 0;
}
