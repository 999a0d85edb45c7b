#include "ui/app/tapekeeper.h"

#include "core/tape/calctape.h"
#include "core/tape/tapefile.h"
#include "ui/app/application.h"

#include <QMetaObject>
#include <QTimer>

#include <utility>

namespace vesk {

TapeStore::TapeStore(AppWindows &windows, std::optional<std::filesystem::path> file)
    : FWindows(windows), FFile(std::move(file))
{
    connect(&windows, &AppWindows::completed, this, &TapeStore::Read);
    connect(&windows, &AppWindows::tapeFirstShown, this, &TapeStore::Read);
    connect(&windows, &AppWindows::tapeChanged, this, &TapeStore::Changed);
}

TapeStore::~TapeStore()
{
    // A change the event loop had no time to hand over (the program ended
    // right after it) is written now; the saver's end waits for the write.
    if (FSaveQueued && FSaver)
        FSaver->Save(FWindows.Tape().Lines());
    FSaver.reset();
}

void TapeStore::Read()
{
    if (FRead)
        return;
    FRead = true;
    if (!FFile) {
        NotKept(QStringLiteral("The tape is kept for this run only: no home folder is known."));
        return;
    }
    const TapeFile file(*FFile);
    TapeRead read = file.Read();
    if (read.damaged) {
        FWindows.SetTapeNote(read.setAside.empty()
                                 ? QStringLiteral("The tape file could not be read: %1").arg(QString::fromStdString(FFile->string()))
                                 : QStringLiteral("The damaged tape file was set aside as %1; its readable lines are kept.")
                                       .arg(QString::fromStdString(read.setAside.filename().string())));
    }
    // The saver's thread ends (in the destructor) before this object does.
    FSaver = std::make_unique<TapeSaver>(file, [this](bool ok, const std::string &error) {
        if (ok)
            return;
        // On the saver's thread: the note is shown on the interface's.
        const QString why = QString::fromStdString(error);
        QMetaObject::invokeMethod(
            this, [this, why] { NotKept(QStringLiteral("The tape is kept for this run only: %1").arg(why)); },
            Qt::QueuedConnection);
    });
    CalcTape &tape = FWindows.Tape();
    // Lines added before the file was read come after its lines.
    const bool added = !tape.Lines().empty();
    if (read.lines.empty() && !added)
        return;
    std::deque<std::string> lines = std::move(read.lines);
    lines.insert(lines.end(), tape.Lines().begin(), tape.Lines().end());
    FAssigning = true;
    tape.Assign(std::move(lines));
    FAssigning = false;
    // The file already holds what it gave, unless something was added or the
    // file was set aside.
    if (added || read.damaged)
        Changed();
}

void TapeStore::Changed()
{
    // Before the file is read a write would lose its lines; they are merged
    // when it is read. Reading itself writes nothing new.
    if (!FRead || !FSaver || FAssigning || FSaveQueued)
        return;
    // After the event that changed the tape, so the key's result is shown
    // first; every change of one event makes one write.
    FSaveQueued = true;
    QTimer::singleShot(0, this, &TapeStore::Save);
}

void TapeStore::Save()
{
    FSaveQueued = false;
    if (FSaver)
        FSaver->Save(FWindows.Tape().Lines());
}

void TapeStore::NotKept(const QString &why)
{
    if (FNotKeptSaid)
        return;
    FNotKeptSaid = true;
    FWindows.SetTapeNote(why);
}

} // namespace vesk
