/*
 * Exercises the buffered output file. Text goes to a temporary file, and only closing gives it the
 * final name, so a reader of that name sees either the earlier contents or the complete new ones.
 * Discarding, a failed write and a fatal error must all drop the temporary file and keep the
 * earlier one. Cases that end the process run in a child, whose exit status and output are then
 * compared.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/fatal.h"
#include "golden.h"
#include "support/child_process.h"
#include "support/session.h"
#include "support/work_dir_test.h"
#include "support/work_folder.h"
#include "writers/output_file.h"

namespace torvex {
namespace {

using testing::ChildResult;
using testing::fatalLine;
using testing::runInChild;

using testing::readWholeFile;
using testing::writeWholeFile;

// The cycle runs from 'a' to 'w'. Its length, 23, shares no factor with a power of two, so blocks
// of such a size begin with different letters and a swapped or repeated block is noticed.
std::string pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + i % 23);
    }
    return text;
}

class OutputFileTest : public testing::WorkDirTest {};

TEST_F(OutputFileTest, TheFileTakesItsNameOnlyWhenClosed) {
    writeWholeFile(dir_ / "X.txt", "earlier\n");
    openOutput(outputFile, "X.txt");
    put(outputFile, "line one\n");
    putFixed(outputFile, -0.0);
    putInt(outputFile, -42);
    // The earlier contents must stay readable under the name while the new text is pending.
    EXPECT_EQ(readWholeFile(dir_ / "X.txt"), "earlier\n");
    EXPECT_EQ(files().size(), 2u);  // the earlier file and the temporary one
    closeOutput(outputFile);
    EXPECT_EQ(files(), std::vector<std::string>{"X.txt"});
    EXPECT_EQ(readWholeFile(dir_ / "X.txt"), "line one\n-0.000000-42");
}

TEST_F(OutputFileTest, TextsOfEverySizeArriveInOrder) {
    // This text is longer than three whole buffers, so it cannot be taken in by a single copy into
    // the buffer.
    const std::string huge = pattern(3 * outputBufferSize + 17);
    std::string expected;
    openOutput(outputFile, "big.txt");
    // The small pieces come to 3,088,890 bytes, and because the numbers grow from one digit to
    // six, the pieces do not keep one length.
    for (int i = 0; i < 200000; ++i) {  // small pieces across many buffer ends
        put(outputFile, "0123456789");
        putInt(outputFile, i);
        expected += "0123456789" + std::to_string(i);
    }
    put(outputFile, huge);
    expected += huge;
    // Three bytes less than a full buffer tests the length just below the limit.
    put(outputFile, std::string_view(huge).substr(0, outputBufferSize - 3));
    expected += huge.substr(0, outputBufferSize - 3);
    closeOutput(outputFile);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(readWholeFile(dir_ / "big.txt") == expected);
}

TEST_F(OutputFileTest, DiscardingLeavesTheEarlierFile) {
    writeWholeFile(dir_ / "X.txt", "earlier\n");
    openOutput(outputFile, "X.txt");
    // Twice the buffer size cannot stay in memory, so there is written text to throw away.
    put(outputFile, pattern(2 * outputBufferSize));
    discardOpenOutput();
    EXPECT_EQ(files(), std::vector<std::string>{"X.txt"});
    EXPECT_EQ(readWholeFile(dir_ / "X.txt"), "earlier\n");
    discardOpenOutput();  // nothing open: nothing happens
    // Closing after a discard must be harmless as well: no file is open any more.
    closeOutput(outputFile);
}

// A real failing write: the file-size limit makes write() fail with EFBIG
// once SIGXFSZ is ignored.  The failure may come while the buffer is
// written out in the middle of the file or when it is closed.
TEST_F(OutputFileTest, AFailedWriteEndsThroughFatalAndLeavesNoTruncatedFile) {
    struct Case {
        std::size_t size;
        bool earlierFile;
    };
    // Each size has to exceed the 64 KiB limit set in the child, or the write would succeed.
    const Case cases[] = {
        {200 * 1024, true},
        {200 * 1024, false},
        {3 * outputBufferSize, true},
        {3 * outputBufferSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.earlierFile ? " over an earlier file" : ""));
        // Clears what the case before left under this name.
        std::filesystem::remove(dir_ / "TRVX000.pov");
        if (c.earlierFile) {
            writeWholeFile(dir_ / "TRVX000.pov", "earlier\n");
        }
        const ChildResult result = runInChild([&c] {
            ::signal(SIGXFSZ, SIG_IGN);
            // The limit is set inside the child, so it does not touch the test program's own
            // files.
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            openOutput(outputFile, "TRVX000.pov");
            put(outputFile, pattern(c.size));
            closeOutput(outputFile);
            // Reached only if no write failed; the extra line would then break the comparison of
            // the output.
            std::printf("closed\n");
        });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, fatalLine("Unable to write output file"));
        if (c.earlierFile) {
            EXPECT_EQ(files(), std::vector<std::string>{"TRVX000.pov"});
            EXPECT_EQ(readWholeFile(dir_ / "TRVX000.pov"), "earlier\n");
        } else {
            // Neither the named file nor the temporary one may remain.
            EXPECT_TRUE(files().empty());
        }
    }
}

TEST_F(OutputFileTest, AFileThatCannotBeCreatedEndsThroughFatal) {
    std::filesystem::create_directory(dir_ / "TRVX.inc");
    // One name lies in a directory that does not exist, another is already taken by a directory.
    // The child only opens the file, so the error has to come then and not when the file is
    // closed.
    for (const std::string_view name : {"missing/TRVX.inc", "TRVX.inc", ""}) {
        SCOPED_TRACE(std::string(name));
        const ChildResult result = runInChild([name] { openOutput(outputFile, name); });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, fatalLine("Unable to open output file"));
    }
    EXPECT_EQ(files(), std::vector<std::string>{"TRVX.inc"});
}

TEST_F(OutputFileTest, FatalThrowsAwayAnOpenFile) {
    writeWholeFile(dir_ / "TRVX.inc", "earlier\n");
    const ChildResult result = runInChild([] {
        openOutput(outputFile, "TRVX.inc");
        put(outputFile, "unfinished");
        // The message has nothing to do with the file: whichever code calls fatal, the open output
        // is dropped without help from the caller.
        fatal("Unable to allocate memory for string buffer");
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, fatalLine("Unable to allocate memory for string buffer"));
    EXPECT_EQ(files(), std::vector<std::string>{"TRVX.inc"});
    EXPECT_EQ(readWholeFile(dir_ / "TRVX.inc"), "earlier\n");
}

}  // namespace
}  // namespace torvex
