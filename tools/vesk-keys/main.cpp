// vesk-keys: drives the calculator's real windows on Qt's offscreen platform
// from lines of key tokens read from standard input or from files, and prints
// one JSON line per case with what the windows show.
#include "driver.h"

#include <QApplication>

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

// Runs every case of one input; the output goes to standard output.
void RunInput(vesk::keys::Driver &driver, const Input &input, bool interactive)
{
    char *buffer = nullptr;
    std::size_t capacity = 0;
    std::string out;
    for (;;) {
        const ssize_t length = ::getline(&buffer, &capacity, input.file);
        if (length < 0)
            break;
        std::string_view line(buffer, static_cast<std::size_t>(length));
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // a CRLF line ending
        if (!vesk::keys::IsCaseLine(line))
            continue;
        try {
            out = driver.RunCase(line);
        } catch (const std::exception &error) {
            out = "{\"error\":";
            vesk::keys::AppendJsonString(out, std::string("the case could not run: ") + error.what());
            out += '}';
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (interactive)
            std::fflush(stdout);
    }
    std::free(buffer);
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
    const bool interactive = inputs.size() == 1 && inputs[0].file == stdin && ::isatty(STDIN_FILENO);

    // VESK_KEYS_FRESH=1 builds a new program for every case instead of
    // bringing one back to its start-up state.
    const bool fresh = qEnvironmentVariableIntValue("VESK_KEYS_FRESH") != 0;
    vesk::keys::Driver driver(fresh);
    for (const Input &input : inputs) {
        RunInput(driver, input, interactive);
        if (input.file != stdin)
            std::fclose(input.file);
    }
    std::fflush(stdout);
    return 0;
}
