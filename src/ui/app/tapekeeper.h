// TapeStore: keeps the calculation tape across runs in its file
// (core/tape/tapefile.h). It reads the file once the main window has been
// drawn (or when the tape window is first shown, if that comes first), puts
// the file's lines before any the tape got meanwhile, and after each change
// hands the lines to a TapeSaver, which writes them on a thread of its own
// after the event that changed them. A file that cannot be read is set aside;
// a folder that cannot be written leaves the tape working for this run and is
// said once in the tape window. Made by RunProgram only: the driver and the
// tests keep no file.
#pragma once

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

namespace vesk {

class AppWindows;
class TapeSaver;

class TapeStore final : public QObject {
public:
    // file: where the tape is kept; nothing keeps it for this run only.
    TapeStore(AppWindows &windows, std::optional<std::filesystem::path> file);
    // Writes what is not written yet, and waits for it.
    ~TapeStore() override;

    // Reads the file, once.
    void Read();

private:
    void Changed();
    void Save();
    void NotKept(const QString &why);

    AppWindows &FWindows;
    std::optional<std::filesystem::path> FFile;
    std::unique_ptr<TapeSaver> FSaver;
    bool FRead = false;
    bool FAssigning = false;
    bool FSaveQueued = false;
    bool FNotKeptSaid = false;
};

} // namespace vesk
