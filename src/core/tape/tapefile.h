// The calculation tape's file: the last lines of the tape kept across runs in
// $XDG_STATE_HOME/vesk-calculator/tape.txt (~/.local/state/vesk-calculator/
// without it), as UTF-8 text, one line per tape line. TapeFile reads and
// writes it; TapeSaver writes it on a thread of its own, so a key never waits
// for the disk. The program's tape keeper (ui/app) uses both after start-up;
// the driver uses neither. No Qt.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vesk {

// The tape file's place: $XDG_STATE_HOME/vesk-calculator/tape.txt, or
// $HOME/.local/state/vesk-calculator/tape.txt when XDG_STATE_HOME is unset,
// empty or not an absolute path (the XDG rules ignore a relative one).
// Nothing when HOME is no absolute path either. The arguments are the
// environment variables' values (null when unset).
std::optional<std::filesystem::path> TapeFilePath(const char *xdgStateHome, const char *home);

// What reading the file gave.
struct TapeRead {
    std::deque<std::string> lines; // oldest first, at most CalcTape::kMaxLines
    // The file could not be read or was damaged (not UTF-8, a NUL byte, an
    // over-long line, too large). It is no longer at its place: it was set
    // aside under setAside (empty when even that failed), and lines holds
    // what was readable in it.
    bool damaged = false;
    std::filesystem::path setAside;
};

class TapeFile {
public:
    // A longer line, or a larger file, is damage: no tape writes one (Save
    // leaves such lines out), and reading stays bounded.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit TapeFile(std::filesystem::path file) : FPath(std::move(file)) {}
    const std::filesystem::path &Path() const { return FPath; }

    // Reads the lines; no file is an empty tape. A damaged file is set aside
    // as "tape.txt.damaged-YYYYMMDD-HHMMSS" beside it, its readable lines kept.
    TapeRead Read() const;

    // Writes the newest lines atomically: a temporary file in the same
    // folder, flushed to the disk, then renamed over the file. Creates the
    // folder (0700) when it is missing. A line break inside a line is written
    // as a space; lines that are no UTF-8 or longer than kMaxLineBytes are
    // left out, and the oldest lines go while the file would be larger than
    // kMaxFileBytes. False, with the reason in *error, when the folder or the
    // file cannot be written.
    bool Save(const std::deque<std::string> &lines, std::string *error = nullptr) const;

private:
    std::filesystem::path FPath;
};

// Writes the tape on a thread of its own: Save hands over the lines and
// returns at once; the thread writes them, and only the newest lines handed
// over while a write was running. onWritten(ok, error) runs on that thread
// after each write. The destructor finishes the last write.
class TapeSaver {
public:
    using Written = std::function<void(bool ok, const std::string &error)>;

    TapeSaver(TapeFile file, Written onWritten);
    ~TapeSaver();
    TapeSaver(const TapeSaver &) = delete;
    TapeSaver &operator=(const TapeSaver &) = delete;

    void Save(std::deque<std::string> lines);
    // Waits until every line handed over is written.
    void Flush();

private:
    void Run();

    TapeFile FFile;
    Written FOnWritten;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FDone;
    std::optional<std::deque<std::string>> FPending;
    bool FWriting = false;
    bool FStop = false;
    std::thread FThread; // last: started once the fields above exist
};

} // namespace vesk
