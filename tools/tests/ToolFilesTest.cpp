// Both authoring tools against inputs they cannot take and outputs they
// cannot write: the message names the file, the exit code says so, and
// neither an input nor an earlier output is ever damaged.
#include "ToolCommon.h"
#include "resourcepack/ResourcePack.h"
#include "scriptpack/ScriptPack.h"

#include "util/tests/TestFiles.h"

#include <filesystem>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using Tool = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

#ifndef _WIN32
// Bytes that do not compress: the outputs stay about as large as the inputs.
std::string Noise(size_t size) {
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>('A' + generator() % 26);
    for (size_t i = 64; i < size; i += 64) bytes[i] = '\n'; // script lines
    bytes[1] = '=';
    return bytes;
}
#endif

// One run of a tool, its exit code and a part of its message.
struct Case {
    const char* label;
    Tool tool;
    std::vector<std::string> args;
    int exit;
    std::string message;
};

class ToolFilesTest : public testfiles::TempFileTest {
protected:
    int Run(Tool tool, const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return tool(args, m_out, m_err);
    }
    void Expect(const Case& c) {
        EXPECT_EQ(Run(c.tool, c.args), c.exit) << c.label;
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << c.label << ": " << m_err.str();
    }
    // A file of the size that reads as zeros and takes no room.
    static void Sparse(const std::string& path, std::uintmax_t size) {
        Store(path, "");
        std::filesystem::resize_file(path, size);
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ToolFilesTest, InputsThatCannotBeTakenAreRefused) {
    std::string text = TempPath(".txt");
    Store(text, "A=1\r\n");
    std::string packed = TempPath(".kzt");
    ASSERT_EQ(Run(RunScriptPack, {"pack", text, packed}), kExitOk) << m_err.str();
    std::string package = TempPath(".pkg");
    ASSERT_EQ(Run(RunResourcePack, {"build", package, text}), kPackOk) << m_err.str();
    std::string folder = ::testing::TempDir();
    std::string output = TempPath(".out");

    Case cases[] = {
        {"package is its own input",
         RunResourcePack,
         {"build", text, text},
         kPackCannotWrite,
         text + " is an input file"},
        {"script packed over itself",
         RunScriptPack,
         {"pack", text, text},
         kExitCannotWrite,
         text + " is the input file"},
        {"script unpacked over itself",
         RunScriptPack,
         {"unpack", packed, packed},
         kExitCannotWrite,
         packed + " is the input file"},
        {"option as package name", RunResourcePack, {"build", "--help"}, kPackUsage, "usage:"},
        {"option among files",
         RunResourcePack,
         {"build", output, "--help", text},
         kPackUsage,
         "usage:"},
        {"package without files", RunResourcePack, {"build", output}, kPackUsage, "usage:"},
        {"folder as entry",
         RunResourcePack,
         {"build", output, folder},
         kPackCannotRead,
         folder + " is not a regular file"},
        {"folder as script",
         RunScriptPack,
         {"pack", folder, output},
         kExitCannotRead,
         folder + " is not a regular file"},
#ifndef _WIN32
        {"device as entry",
         RunResourcePack,
         {"build", output, "/dev/zero"},
         kPackCannotRead,
         "/dev/zero is not a regular file"},
        {"device as data file",
         RunScriptPack,
         {"list", "/dev/zero"},
         kExitCannotRead,
         "/dev/zero is not a regular file"},
        {"device as package",
         RunResourcePack,
         {"list", "/dev/zero"},
         kPackCannotRead,
         "/dev/zero is not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        Expect(c);
        EXPECT_FALSE(std::filesystem::exists(output)) << c.label;
        EXPECT_FALSE(std::filesystem::exists("--help")) << c.label;
    }
    EXPECT_EQ(Stored(text), "A=1\r\n");
}

// Sizes beyond what 32-bit fields hold were taken modulo 4 GiB: a 3 GB file
// became an empty entry. Such files are refused before they are read.
TEST_F(ToolFilesTest, FilesBeyondTheLimitAreRefusedUnread) {
#ifdef _WIN32
    GTEST_SKIP() << "sparse files of gigabytes only on the host";
#else
    std::string output = TempPath(".out");
    std::string limit = "larger than the limit of 268435456 bytes";
    struct Size {
        const char* label;
        std::uintmax_t size;
    } sizes[] = {
        {"just over the limit", kMaxToolInput + 1},
        {"3 GB", 3000000000u},
        {"4 GiB and 8 bytes", 4294967304u},
    };
    for (const Size& c : sizes) {
        std::string huge = TempPath(".huge");
        Sparse(huge, c.size);
        EXPECT_EQ(Run(RunResourcePack, {"build", output, huge}), kPackCannotRead) << c.label;
        EXPECT_NE(m_err.str().find(huge + " is " + limit), std::string::npos) << m_err.str();
        EXPECT_EQ(Run(RunScriptPack, {"pack", huge, output}), kExitCannotRead) << c.label;
        EXPECT_NE(m_err.str().find(huge + " is " + limit), std::string::npos) << m_err.str();
        EXPECT_EQ(Run(RunScriptPack, {"unpack", huge, output}), kExitCannotRead) << c.label;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.label;
        std::filesystem::remove(huge);
    }
#endif
}

// A write that fails half way (here: the file-size limit of the process, as
// a full disk would) leaves the earlier output as it was and says so.
TEST_F(ToolFilesTest, FailedWriteKeepsTheEarlierOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "file-size limits only on the host";
#else
    std::string input = TempPath(".in");
    Store(input, Noise(64 * 1024));
    std::string script = TempPath(".kzt");
    ASSERT_EQ(Run(RunScriptPack, {"pack", "--cp1251", input, script}), kExitOk) << m_err.str();
    std::string output = TempPath(".out");
    std::string message = "cannot write " + output;
    Case cases[] = {
        {"resourcepack build",
         RunResourcePack,
         {"build", output, input},
         kPackCannotWrite,
         message},
        {"scriptpack pack",
         RunScriptPack,
         {"pack", "--cp1251", input, output},
         kExitCannotWrite,
         message},
        {"scriptpack unpack", RunScriptPack, {"unpack", script, output}, kExitCannotWrite, message},
    };
    for (const Case& c : cases) {
        Store(output, "the earlier output");
        rlimit before;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 16 * 1024;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // else the limit ends the process
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        Expect(c);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(Stored(output), "the earlier output") << c.label;
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(output))) << c.label;
    }
#endif
}

TEST_F(ToolFilesTest, ListShowsNamesWithControlCharactersEscaped) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names hold no control characters";
#else
    std::string odd = ::testing::TempDir() + "velmar_odd\x1B[2Jname\tx";
    Store(odd, "content");
    std::string package = TempPath(".pkg");
    EXPECT_EQ(Run(RunResourcePack, {"build", package, odd}), kPackOk) << m_err.str();
    std::remove(odd.c_str());
    EXPECT_EQ(Run(RunResourcePack, {"list", package}), kPackOk);
    EXPECT_EQ(m_out.str(), "velmar_odd\\x1B[2Jname\\tx\t7\n");
#endif
}

} // namespace
