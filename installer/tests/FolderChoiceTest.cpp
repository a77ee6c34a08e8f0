// The folder page's rules: the product folder that Browse keeps, and the
// free space that Next checks.
#include "FolderChoice.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The last folder of the field is appended to the chosen folder unless the chosen folder already
// ends in it, ignoring case; an empty field gives the chosen folder with a trailing backslash.
TEST(FolderChoiceTest, BrowseKeepsTheProductFolder) {
    struct Case {
        const char* label;
        const char* field;
        const char* chosen;
        const char* result;
    } cases[] = {
        {"another folder", "C:\\Program Files\\Product\\", "E:\\Apps", "E:\\Apps\\Product\\"},
        {"the product folder itself", "C:\\Program Files\\Product\\", "E:\\Apps\\Product",
         "E:\\Apps\\Product\\"},
        {"product folder in another case", "C:\\Program Files\\Product\\", "E:\\PRODUCT",
         "E:\\PRODUCT\\"},
        {"a drive root", "C:\\Program Files\\Product\\", "E:\\", "E:\\Product\\"},
        {"field without backslash", "C:\\Product", "D:\\Tools", "D:\\Tools\\Product\\"},
        {"field without folders", "Product", "D:\\Tools", "D:\\Tools\\Product\\"},
        {"empty field", "", "D:\\Tools", "D:\\Tools\\"},
        {"network folder", "C:\\Product\\", "\\\\server\\share", "\\\\server\\share\\Product\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FolderAfterBrowse(c.field, c.chosen), c.result) << c.label;
}

TEST(FolderChoiceTest, ProductFolderIsTheLastPart) {
    EXPECT_STREQ(ProductFolderName("C:\\Program Files\\Product\\"), "Product");
    EXPECT_STREQ(ProductFolderName("C:\\Program Files\\Product"), "Product");
    // A drive root gives the drive itself, "C:", once its trailing backslash is dropped.
    EXPECT_STREQ(ProductFolderName("C:\\"), "C:");
    EXPECT_STREQ(ProductFolderName(""), "");
}

// Whole megabytes free to this user on drive C:, as the system counts them.
unsigned long long MegabytesFreeOnC() {
    ULARGE_INTEGER available, total;
    EXPECT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, nullptr));
    // Rounds to the nearest megabyte by adding half a MiB before dividing: 1.5 MiB is 1572864 +
    // 524288 = 2097152 bytes, which gives 2.
    return (available.QuadPart + 524288) / 1048576;
}

TEST(FolderChoiceTest, FreeSpaceOfADriveFolder) {
    // A folder with a trailing backslash, a lower-case drive without one, and the bare root must
    // all give drive C:.
    for (const char* folder : {"C:\\Product\\", "c:\\lower\\case", "C:\\"}) {
        DriveSpace space = FreeSpaceOf(folder);
        EXPECT_TRUE(space.usable) << folder;
        EXPECT_EQ(_stricmp(space.drive, "C:"), 0) << folder;
        std::string text = space.freeText.GetString();
        ASSERT_GT(text.size(), 3u) << folder;
        EXPECT_EQ(text.substr(text.size() - 3), " Mb") << folder;
        std::string digits;
        // freeText groups digits with single blanks, such as "12 345 Mb"; the blanks are dropped
        // before the number is parsed.
        for (char ch : text.substr(0, text.size() - 3))
            if (ch != ' ') digits += ch;
        EXPECT_EQ(text.substr(0, text.size() - 3).find("  "), std::string::npos) << folder;
        // Other programs write to the disk meanwhile: a margin of 100 MB.
        long long difference = std::stoll(digits) - static_cast<long long>(MegabytesFreeOnC());
        EXPECT_LE(std::llabs(difference), 100) << folder << ": " << text;
    }
}

TEST(FolderChoiceTest, FoldersWithoutADriveRootAreNotUsable) {
    struct Case {
        const char* label;
        const char* folder;
        const char* drive;
    } cases[] = {{"bare drive", "D:", "D:"},
                 {"drive without backslash", "C:Product", "C:"},
                 {"network path", "\\\\server\\share\\Product\\", "\\\\"},
                 {"relative path", "Product\\", "Pr"},
                 {"empty", "", ""},
                 {"no such drive", "Q:\\Product\\", "Q:"}};
    // The drive is the first two characters of the folder whatever they are, as the "Pr" and
    // "\\\\" cases show; none of these folders is usable, and none gets a free-space text.
    for (const Case& c : cases) {
        DriveSpace space = FreeSpaceOf(c.folder);
        EXPECT_FALSE(space.usable) << c.label;
        EXPECT_STREQ(space.drive, c.drive) << c.label;
        EXPECT_STREQ(space.freeText, "") << c.label;
    }
}

} // namespace
