#include "core/tape/tapefile.h"

#include "core/tape/calctape.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace fs = std::filesystem;

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t minimum = 0;
        char32_t code = 0;
        if (byte >= 0xC2 && byte <= 0xDF)
            length = 2, minimum = 0x80, code = byte & 0x1F;
        else if (byte >= 0xE0 && byte <= 0xEF)
            length = 3, minimum = 0x800, code = byte & 0x0F;
        else if (byte >= 0xF0 && byte <= 0xF4)
            length = 4, minimum = 0x10000, code = byte & 0x07;
        else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// A line the file can hold and give back as it was written.
bool Readable(std::string_view line)
{
    return line.size() <= TapeFile::kMaxLineBytes && line.find('\0') == std::string_view::npos && IsUtf8(line);
}

std::string ErrorText(const fs::path &path, int error)
{
    return path.string() + ": " + std::error_code(error, std::generic_category()).message();
}

// A name beside the file that nothing holds yet: tape.txt.damaged-20261217-153002
// (then -2, -3, ... on the same second).
fs::path SetAsideName(const fs::path &file)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)) && n < 1000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// False, with the reason in *error when the caller wants it.
bool Failed(std::string *error, const fs::path &path, int failure)
{
    if (error)
        *error = ErrorText(path, failure);
    return false;
}

// Creates the missing folders of path, each readable by its owner only, as
// the XDG rules ask for the state folder.
bool MakeFolders(const fs::path &folder, std::string *error)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !MakeFolders(parent, error))
        return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Failed(error, folder, errno);
    if (!fs::is_directory(folder, ec))
        return Failed(error, folder, ENOTDIR);
    return true;
}

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads the file into text; false when it cannot be read or is larger than
// any tape writes. Of such a file text holds the last kMaxFileBytes, from
// their first whole line.
bool ReadText(const fs::path &file, std::string &text)
{
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!in || ec)
        return false;
    std::uintmax_t from = 0;
    if (size > TapeFile::kMaxFileBytes) {
        from = size - TapeFile::kMaxFileBytes;
        in.seekg(static_cast<std::streamoff>(from));
    }
    text.resize(static_cast<std::size_t>(size - from));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (from > 0) {
        const std::size_t first = text.find('\n');
        text.erase(0, first == std::string::npos ? text.size() : first + 1);
    }
    return from == 0;
}

// The file's text: the newest lines that fit, oldest first, a line break
// inside a line written as a space.
std::string FileText(const std::deque<std::string> &lines)
{
    std::deque<std::string_view> kept;
    std::uintmax_t size = 0;
    for (auto line = lines.rbegin(); line != lines.rend() && kept.size() < CalcTape::kMaxLines; ++line) {
        if (line->empty() || !Readable(*line))
            continue;
        if (size + line->size() + 1 > TapeFile::kMaxFileBytes)
            break;
        size += line->size() + 1;
        kept.push_front(*line);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    for (const std::string_view line : kept) {
        const std::size_t start = text.size();
        text += line;
        for (std::size_t i = start; i < text.size(); ++i)
            if (text[i] == '\n' || text[i] == '\r')
                text[i] = ' ';
        text += '\n';
    }
    return text;
}

// Writes text to a new temporary file in file's folder, flushes it to the
// disk and renames it over file. mkstemp creates the temporary file itself
// (O_EXCL, mode 0600), so no other file or link of that name is ever written
// through; a failed write leaves no temporary file behind.
bool ReplaceFile(const fs::path &file, std::string_view text, std::string *error)
{
    const fs::path folder = file.parent_path();
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Failed(error, folder, errno);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Failed(error, file, failure);
    }
    return true;
}

// The rename itself reaches the disk with the folder.
void SyncFolder(const fs::path &folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace

std::optional<fs::path> TapeFilePath(const char *xdgStateHome, const char *home)
{
    const fs::path folder = "vesk-calculator";
    const fs::path name = "tape.txt";
    if (xdgStateHome && fs::path(xdgStateHome).is_absolute())
        return fs::path(xdgStateHome) / folder / name;
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state" / folder / name;
    return std::nullopt;
}

TapeRead TapeFile::Read() const
{
    TapeRead read;
    std::error_code ec;
    const fs::file_status status = fs::status(FPath, ec);
    if (status.type() == fs::file_type::not_found)
        return read;

    std::string text;
    bool damaged = status.type() != fs::file_type::regular || !ReadText(FPath, text);

    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty())
            continue;
        if (!Readable(line)) {
            damaged = true;
            continue;
        }
        read.lines.emplace_back(line);
        if (read.lines.size() > CalcTape::kMaxLines)
            read.lines.pop_front();
    }

    if (damaged) {
        read.damaged = true;
        const fs::path aside = SetAsideName(FPath);
        fs::rename(FPath, aside, ec);
        if (!ec)
            read.setAside = aside;
    }
    return read;
}

bool TapeFile::Save(const std::deque<std::string> &lines, std::string *error) const
{
    const fs::path folder = FPath.parent_path();
    if (!MakeFolders(folder, error) || !ReplaceFile(FPath, FileText(lines), error))
        return false;
    SyncFolder(folder);
    return true;
}

TapeSaver::TapeSaver(TapeFile file, Written onWritten)
    : FFile(std::move(file)), FOnWritten(std::move(onWritten)), FThread([this] { Run(); })
{
}

TapeSaver::~TapeSaver()
{
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TapeSaver::Save(std::deque<std::string> lines)
{
    {
        const std::lock_guard lock(FMutex);
        FPending = std::move(lines);
    }
    FWake.notify_one();
}

void TapeSaver::Flush()
{
    std::unique_lock lock(FMutex);
    FDone.wait(lock, [this] { return !FPending && !FWriting; });
}

void TapeSaver::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FPending || FStop; });
        if (!FPending)
            return; // stopped with nothing left to write
        std::deque<std::string> lines = std::move(*FPending);
        FPending.reset();
        FWriting = true;
        lock.unlock();
        std::string error;
        const bool ok = FFile.Save(lines, &error);
        if (FOnWritten)
            FOnWritten(ok, error);
        lock.lock();
        FWriting = false;
        FDone.notify_all();
    }
}

} // namespace vesk
