// resourcepack: what it builds the installer's package reader opens, and it
// says clearly when an input or a package is bad.
#include "resourcepack/ResourcePack.h"

#include "ResourcePackage.h"

#include "TestFiles.h"

#include <sstream>

namespace {

class ResourcePackTest : public testfiles::TempFileTest {
protected:
    // Both streams are emptied before each command, so a test sees only that run's output.
    int Run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return RunResourcePack(args, m_out, m_err);
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ResourcePackTest, BuiltPackageOpensWithEveryFile) {
    std::string program = TempPath("uninst.exe");
    std::string readme = TempPath("readme.txt");
    std::string package = TempPath(".pkg");
    Store(program, std::string("MZ\0\0", 4) + std::string(5000, 'x'));
    Store(readme, "");

    ASSERT_EQ(Run({"build", package, program, readme}), kPackOk) << m_err.str();
    ASSERT_EQ(Run({"list", package}), kPackOk) << m_err.str();
    // list prints each entry's name without its folder, a tab and its size: 4 + 5 000 = 5 004 for
    // the program and 0 for the empty readme.
    std::string programName = program.substr(program.find_last_of("/\\") + 1);
    std::string readmeName = readme.substr(readme.find_last_of("/\\") + 1);
    EXPECT_EQ(m_out.str(), programName + "\t5004\n" + readmeName + "\t0\n");

    std::string bytes = Stored(package);
    // The package's bytes must open in the installer's ResourcePackage, and the extracted entry
    // must equal its input byte for byte; the test frees the block it takes from the buffer.
    ResourcePackage reader;
    ASSERT_TRUE(reader.Open(bytes.data(), static_cast<DWORD>(bytes.size())));
    cBuffer content;
    ASSERT_TRUE(reader.Extract(programName.c_str(), content));
    char* block = content.getBuffer();
    EXPECT_EQ(std::string(block, content.GetSize()), Stored(program));
    std::free(block);
}

TEST_F(ResourcePackTest, DamagedEntryDataIsListedAsDamaged) {
    std::string program = TempPath("uninst.exe");
    std::string package = TempPath(".pkg");
    Store(program, std::string(4000, 'x') + "end");
    ASSERT_EQ(Run({"build", package, program}), kPackOk) << m_err.str();
    std::string bytes = Stored(package);
    bytes.back() ^= 0x10; // the data comes last
    Store(package, bytes);
    // One flipped bit in the stored data makes list answer kPackUnusable and print damaged where
    // the size would be.
    EXPECT_EQ(Run({"list", package}), kPackUnusable);
    std::string name = program.substr(program.find_last_of("/\\") + 1);
    EXPECT_EQ(m_out.str(), name + "\tdamaged\n");
}

TEST_F(ResourcePackTest, BadInputsAreNamed) {
    std::string file = TempPath(".txt");
    std::string package = TempPath(".pkg");
    Store(file, "content");
    struct Case {
        const char* label;
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {"no command", {}, kPackUsage},
        {"unknown command", {"pack", package, file}, kPackUsage},
        {"missing input", {"build", package, file + ".missing"}, kPackCannotRead},
        {"same name twice", {"build", package, file, file}, kPackUsage},
        {"unwritable package", {"build", UncreatablePath(), file}, kPackCannotWrite},
        {"not a package", {"list", file}, kPackUnusable},
        {"missing package", {"list", package + ".missing"}, kPackCannotRead},
    };
    // Every bad input answers its own exit code and writes something to the error stream; naming
    // the same input twice counts as a usage error.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.exit) << c.label;
        EXPECT_FALSE(m_err.str().empty()) << c.label;
    }
}

} // namespace
