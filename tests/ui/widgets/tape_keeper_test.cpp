// The program's tape across runs: the file is read after start-up, its lines
// before those the tape got meanwhile; every change reaches the file; and a
// folder that cannot be written leaves the tape working and says so once in
// the tape window.
#include "core/dialogs/dialogs.h"
#include "core/tape/calctape.h"
#include "core/tape/tapefile.h"
#include "ui/app/application.h"
#include "ui/app/tapekeeper.h"
#include "ui/windows/tapeform.h"
#include "ui/widgets/scientific_support.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vesk {
namespace {

namespace fs = std::filesystem;

class TapeKeeper : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("vesk-tapekeeper-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path File() const { return folder / "vesk-calculator" / "tape.txt"; }

    fs::path folder;
    RecordingDialogService dialogs;
};

TEST_F(TapeKeeper, ReadsAfterStartUpAndWritesEveryChange)
{
    ASSERT_TRUE(TapeFile(File()).Save({"1 + 1 = 2", "2 + 2 = 4"}));
    {
        AppWindows windows{dialogs};
        TapeStore keeper(windows, File());
        // A line before the file is read comes after the file's lines.
        windows.Tape().Add("3 + 3 = 6");
        EXPECT_EQ(windows.Tape().Lines().size(), 1u) << "nothing is read before the first frame";
        QSignalSpy completed{&windows, &AppWindows::completed};
        windows.Start();
        ASSERT_TRUE(completed.wait(5000));
        EXPECT_EQ(windows.Tape().Lines(), (std::deque<std::string>{"1 + 1 = 2", "2 + 2 = 4", "3 + 3 = 6"}));
        windows.Tape().Add("4 + 4 = 8");
    } // the program ends right after the change: it is written all the same
    EXPECT_EQ(TapeFile(File()).Read().lines,
              (std::deque<std::string>{"1 + 1 = 2", "2 + 2 = 4", "3 + 3 = 6", "4 + 4 = 8"}));

    // The next run reads them when its tape window is first shown, if that
    // comes first, and a cleared tape stays cleared.
    {
        AppWindows windows{dialogs};
        TapeStore keeper(windows, File());
        windows.ToggleTape();
        EXPECT_EQ(windows.TapeForm()->List()->count(), 4);
        windows.Tape().Clear();
    }
    EXPECT_TRUE(TapeFile(File()).Read().lines.empty());
}

TEST_F(TapeKeeper, AFolderThatCannotBeWrittenIsSaidOnceInTheTapeWindow)
{
    std::ofstream(folder / "vesk-calculator") << "a file where the folder should be";
    AppWindows windows{dialogs};
    TapeStore keeper(windows, File());
    keeper.Read();
    windows.ToggleTape();
    EXPECT_EQ(windows.TapeForm()->findChild<QLabel *>("lbTapeNote"), nullptr) << "nothing to say yet";
    windows.Tape().Add("1 + 1 = 2");
    QLabel *note = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            note = windows.TapeForm()->findChild<QLabel *>("lbTapeNote");
            return note && note->isVisible();
        },
        5000))
        << "the failed write is said";
    const QString said = note->text();
    EXPECT_TRUE(said.contains(QString::fromStdString((folder / "vesk-calculator").string()))) << said.toStdString();
    windows.Tape().Add("2 + 2 = 4");
    QTest::qWait(200);
    EXPECT_EQ(note->text(), said) << "said once";
    EXPECT_EQ(windows.Tape().Lines().size(), 2u) << "the tape works on";
    EXPECT_EQ(windows.TapeForm()->List()->count(), 2);
}

} // namespace
} // namespace vesk
