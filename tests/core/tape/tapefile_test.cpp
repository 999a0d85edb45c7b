// The tape file: where it lives, what a write and a read give back, the cap,
// damaged files set aside with their readable lines kept, a folder that
// cannot be written, and two calculators run one after the other.
#include "core/tape/tapefile.h"

#include "core/tape/calctape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed after it.
class TapeFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep the folders of parallel runs and of other tests
        // apart. Removing first clears anything an earlier run left.
        FFolder = fs::temp_directory_path() / ("vesk-tapefile-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }

    // The path has the layout TapeFilePath gives under a state home of FFolder. SetUp creates only
    // FFolder, so Save must create the folders below it.
    fs::path File() const { return FFolder / "state" / "vesk-calculator" / "tape.txt"; }

    void WriteRaw(const std::string &bytes) const
    {
        fs::create_directories(File().parent_path());
        // Binary mode writes the bytes unchanged, so damaged or hand-written files reach Read
        // exactly as given.
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    std::string ReadRaw(const fs::path &path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The files beside the tape file, other than it.
    std::vector<fs::path> SetAside() const
    {
        std::vector<fs::path> out;
        for (const auto &entry : fs::directory_iterator(File().parent_path()))
            if (entry.path() != File())
                out.push_back(entry.path());
        return out;
    }

    fs::path FFolder;
};

TEST(TapeFilePath, FollowsXdgStateHomeOnlyWhenItIsAbsolute)
{
    // The first argument is the state home and the second is the home folder. The state home is
    // used only when it is absolute; otherwise the path falls back to .local/state under the home.
    EXPECT_EQ(TapeFilePath("/x/state", "/home/u"), fs::path("/x/state/vesk-calculator/tape.txt"));
    EXPECT_EQ(TapeFilePath(nullptr, "/home/u"), fs::path("/home/u/.local/state/vesk-calculator/tape.txt"));
    EXPECT_EQ(TapeFilePath("", "/home/u"), fs::path("/home/u/.local/state/vesk-calculator/tape.txt"));
    EXPECT_EQ(TapeFilePath("state", "/home/u"), fs::path("/home/u/.local/state/vesk-calculator/tape.txt"));
    // With neither an absolute state home nor an absolute home, there is no path at all.
    EXPECT_EQ(TapeFilePath("state", "home"), std::nullopt);
    EXPECT_EQ(TapeFilePath(nullptr, nullptr), std::nullopt);
}

TEST_F(TapeFileTest, WritesAndReadsBackEveryLineAsUtf8Text)
{
    const TapeFile file(File());
    EXPECT_TRUE(file.Read().lines.empty()) << "no file yet";
    const std::deque<std::string> lines = {"2 + 3 X 4 = 14", "1 / 0 = Division by zero is not permitted!",
                                           "A = 1, B = -3, C = 2: X1 = 2, X2 = 1", "1234567890,12345 \xE2\x80\xA6 = 7"};
    ASSERT_TRUE(file.Save(lines));
    // Every line ends with a line break, the last one too, and its bytes are written as given,
    // including the three-byte UTF-8 character.
    EXPECT_EQ(ReadRaw(File()), "2 + 3 X 4 = 14\n1 / 0 = Division by zero is not permitted!\n"
                               "A = 1, B = -3, C = 2: X1 = 2, X2 = 1\n1234567890,12345 \xE2\x80\xA6 = 7\n");
    const TapeRead read = file.Read();
    EXPECT_EQ(read.lines, lines);
    EXPECT_FALSE(read.damaged);
    EXPECT_TRUE(SetAside().empty()) << "no temporary file is left behind";
    // Masking with perms::all drops any special bits, so this checks that the folder Save created
    // is open to its owner only.
    EXPECT_EQ(fs::status(File().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    ASSERT_TRUE(file.Save({"line\nbreak = 1"}));
    EXPECT_EQ(file.Read().lines, std::deque<std::string>{"line break = 1"}) << "one tape line, one file line";
    ASSERT_TRUE(file.Save({}));
    EXPECT_TRUE(file.Read().lines.empty()) << "a cleared tape is kept cleared";
}

TEST_F(TapeFileTest, LeavesOutLinesItCouldNotGiveBack)
{
    // One string is a byte over the limit and the other is exactly at it: the first is left out
    // and the second is kept whole.
    const std::string longLine(TapeFile::kMaxLineBytes + 1, '7');
    const std::string longest(TapeFile::kMaxLineBytes, '7');
    const struct {
        const char *name;
        std::deque<std::string> lines;
        std::string written;
    } rows[] = {
        {"not UTF-8", {"1 = 1", "2 \xFF = 2", "3 = 3"}, "1 = 1\n3 = 3\n"},
        {"an overlong UTF-8 form", {"\xC0\xAF = 1", "3 = 3"}, "3 = 3\n"},
        {"a NUL byte", {"1 = 1", std::string("2 \0 = 2", 7)}, "1 = 1\n"},
        {"a line over the limit", {longLine, "3 = 3"}, "3 = 3\n"},
        {"a line at the limit", {longest}, longest + "\n"},
        {"an empty line", {"", "1 = 1", ""}, "1 = 1\n"},
        {"line breaks inside a line", {"a\r\nb = 1", "c\rd = 2"}, "a  b = 1\nc d = 2\n"},
    };
    // Save leaves out invalid UTF-8, overlong forms, NUL bytes, lines over the limit and empty
    // lines. It turns CR LF into two blanks and a lone CR into one.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Save still succeeds when it leaves lines out, and each row overwrites the file written
        // by the row before.
        ASSERT_TRUE(TapeFile(File()).Save(row.lines));
        EXPECT_EQ(ReadRaw(File()), row.written);
    }
}

TEST_F(TapeFileTest, DropsTheOldestLinesWhileTheFileWouldBeTooLarge)
{
    // The newest 998 lines fill the file but for 10 bytes; every line takes
    // its length and a line break.
    std::deque<std::string> newest;
    std::size_t size = 0;
    for (int i = 0; i < 997; ++i) {
        // Each of these lines is 4200 bytes: the digits of i, three for " = ", and nines for the
        // rest. For example, i = 42 gives 2 + 3 + 4195. With its line break, each line takes 4201
        // bytes.
        newest.push_back(std::to_string(i) + " = " + std::string(4200 - 3 - std::to_string(i).size(), '9'));
        size += newest.back().size() + 1;
    }
    // The newest line is sized so that size + its length + 1 = kMaxFileBytes - 10, which leaves
    // exactly 10 bytes free.
    newest.push_back(std::string(TapeFile::kMaxFileBytes - 10 - size - 1, '8'));
    // The filler must fit within the line limit, or it would be left out for its length rather
    // than for the file size.
    ASSERT_LE(newest.back().size(), TapeFile::kMaxLineBytes);

    const struct {
        const char *name;
        std::string older; // the line before the newest ones, after a short "1"
        bool kept;
    } rows[] = {
        {"a line that fills the file exactly", std::string(9, '7'), true},
        {"a line one byte too long, and all before it", std::string(10, '7'), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::deque<std::string> lines = newest;
        // Nine bytes plus a break fill the last 10 bytes exactly, while ten bytes take 11 and do
        // not fit. The 2-byte "1" is then dropped too, because lines go only from the oldest end.
        lines.push_front(row.older);
        lines.push_front("1");
        const TapeFile file(File());
        ASSERT_TRUE(file.Save(lines));
        // When the older line is kept, kMaxFileBytes - 10 + 10 is exactly the limit; when it is
        // not, only the newest lines remain, 10 bytes under the limit.
        EXPECT_EQ(fs::file_size(File()), row.kept ? TapeFile::kMaxFileBytes : TapeFile::kMaxFileBytes - 10);
        const TapeRead read = file.Read();
        EXPECT_FALSE(read.damaged);
        ASSERT_EQ(read.lines.size(), newest.size() + (row.kept ? 1 : 0));
        EXPECT_EQ(read.lines.front(), row.kept ? row.older : newest.front());
        EXPECT_EQ(read.lines.back(), newest.back());
    }
}

TEST_F(TapeFileTest, KeepsTheNewestThousandLines)
{
    const TapeFile file(File());
    std::deque<std::string> lines;
    for (int i = 1; i <= 1200; ++i)
        lines.push_back(std::to_string(i) + " + 0 = " + std::to_string(i));
    ASSERT_TRUE(file.Save(lines));
    const TapeRead read = file.Read();
    ASSERT_EQ(read.lines.size(), CalcTape::kMaxLines);
    // Of the 1200 saved lines, the newest 1000 are written, so the first is 1200 - 1000 + 1 = 201.
    EXPECT_EQ(read.lines.front(), "201 + 0 = 201");
    EXPECT_EQ(read.lines.back(), "1200 + 0 = 1200");

    // A file written by hand with more lines gives the newest as well.
    std::string many;
    for (int i = 1; i <= 1500; ++i)
        many += std::to_string(i) + " = " + std::to_string(i) + "\n";
    WriteRaw(many);
    const TapeRead longer = file.Read();
    ASSERT_EQ(longer.lines.size(), CalcTape::kMaxLines);
    EXPECT_EQ(longer.lines.front(), "501 = 501");
    EXPECT_FALSE(longer.damaged);
}

TEST_F(TapeFileTest, SetsADamagedFileAsideAndKeepsItsReadableLines)
{
    const std::string longLine(TapeFile::kMaxLineBytes + 1, '7');
    const struct {
        const char *name;
        std::string bytes;
    } rows[] = {
        {"not UTF-8", "1 = 1\n2 \xFF = 2\n3 = 3\n"},
        {"a surrogate in UTF-8", "1 = 1\n\xED\xA0\x80 = 2\n3 = 3\n"},
        {"a NUL byte", std::string("1 = 1\n2 \0 = 2\n3 = 3\n", 20)},
        {"an over-long line", "1 = 1\n" + longLine + "\n3 = 3\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(File().parent_path());
        WriteRaw(row.bytes);
        // Each row has one bad line between two good ones. Read should report damage, give back
        // the good lines, and move the file so that tape.txt is gone.
        const TapeRead read = TapeFile(File()).Read();
        EXPECT_TRUE(read.damaged);
        EXPECT_EQ(read.lines, (std::deque<std::string>{"1 = 1", "3 = 3"}));
        ASSERT_FALSE(read.setAside.empty());
        // Exactly one file sits beside the tape path, the one Read names, and its name carries the
        // prefix tape.txt.damaged-.
        EXPECT_EQ(SetAside(), std::vector<fs::path>{read.setAside});
        EXPECT_EQ(read.setAside.filename().string().rfind("tape.txt.damaged-", 0), 0u) << read.setAside;
        EXPECT_EQ(ReadRaw(read.setAside), row.bytes) << "set aside as it was";
        EXPECT_FALSE(fs::exists(File()));
    }

    // Too large: the newest whole lines of its end are kept.
    fs::remove_all(File().parent_path());
    std::string huge;
    // Lines of about a thousand bytes are added until the text passes kMaxFileBytes, followed by a
    // short last line that must survive.
    for (int i = 0; huge.size() <= TapeFile::kMaxFileBytes; ++i)
        huge += std::to_string(i) + " = " + std::string(1000, '9') + "\n";
    huge += "5 = 5\n";
    WriteRaw(huge);
    const TapeRead large = TapeFile(File()).Read();
    EXPECT_TRUE(large.damaged);
    EXPECT_FALSE(large.setAside.empty());
    ASSERT_FALSE(large.lines.empty());
    EXPECT_EQ(large.lines.back(), "5 = 5");
    // The first line kept must be whole, so its first blank is expected to be the one in " = ".
    EXPECT_EQ(large.lines.front().find(" = "), large.lines.front().find_first_of(' ')) << "a whole line first";

    // A folder where the file should be: set aside too, nothing read.
    fs::remove_all(File().parent_path());
    fs::create_directories(File());
    const TapeRead folder = TapeFile(File()).Read();
    EXPECT_TRUE(folder.damaged);
    EXPECT_TRUE(folder.lines.empty());
    EXPECT_TRUE(fs::is_directory(folder.setAside));
    EXPECT_TRUE(TapeFile(File()).Save({"1 = 1"})) << "the place is free again";
}

TEST_F(TapeFileTest, ReportsAFolderThatCannotBeWritten)
{
    // A file where the state folder should be stops even root.
    std::ofstream(FFolder / "state") << "not a folder";
    const TapeFile file(File());
    std::string error;
    // Creating the folders fails on the plain file named state, so Save returns false and puts
    // that path in the error text.
    EXPECT_FALSE(file.Save({"1 + 1 = 2"}, &error));
    EXPECT_NE(error.find((FFolder / "state").string()), std::string::npos) << error;
    EXPECT_TRUE(file.Read().lines.empty());
}

TEST_F(TapeFileTest, ReportsAFileThatCannotBeReplaced)
{
    // A folder with something in it where the file should be: the new file
    // cannot be renamed over it.
    fs::create_directories(File() / "inside");
    std::string error;
    // Renaming the new file over a non-empty folder fails, and the error text starts with the tape
    // path and ": ".
    EXPECT_FALSE(TapeFile(File()).Save({"1 + 1 = 2"}, &error));
    EXPECT_EQ(error.rfind(File().string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(SetAside().empty()) << "the temporary file is removed";
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
}

TEST_F(TapeFileTest, TwoCalculatorsOneAfterTheOtherKeepEachOthersLines)
{
    std::vector<std::pair<bool, std::string>> written;
    {
        // The first calculator: reads nothing, adds two lines.
        TapeSaver saver(TapeFile(File()), [&](bool ok, const std::string &error) { written.emplace_back(ok, error); });
        // Each calculator starts from what the file holds and saves its whole tape every time, so
        // the second calculator sees the first one's lines.
        std::deque<std::string> tape = TapeFile(File()).Read().lines;
        tape.push_back("1 + 1 = 2");
        // Nothing here waits for the write; the end of the saver's scope is relied on to write the
        // last lines.
        saver.Save(tape);
        tape.push_back("2 + 2 = 4");
        saver.Save(tape);
    } // ends: its last lines are written
    {
        TapeSaver saver(TapeFile(File()), {});
        std::deque<std::string> tape = TapeFile(File()).Read().lines;
        EXPECT_EQ(tape, (std::deque<std::string>{"1 + 1 = 2", "2 + 2 = 4"}));
        tape.push_back("3 + 3 = 6");
        saver.Save(tape);
        // Flush returns only after the pending tape is in the file, so the read right after it
        // already sees the new line.
        saver.Flush();
        EXPECT_EQ(TapeFile(File()).Read().lines.back(), "3 + 3 = 6") << "written before Flush returns";
    }
    EXPECT_EQ(TapeFile(File()).Read().lines, (std::deque<std::string>{"1 + 1 = 2", "2 + 2 = 4", "3 + 3 = 6"}));
    ASSERT_FALSE(written.empty());
    // Every report from the first saver must be a success, and the error text is shown for any
    // report that is not.
    for (const auto &[ok, error] : written)
        EXPECT_TRUE(ok) << error;
}

} // namespace
} // namespace vesk
