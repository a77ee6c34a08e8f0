// The three deliverables carry the one product version of ProductVersion.h,
// in the numbers and in the text that Explorer shows.
#include "ProductVersion.h"
#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

struct Deliverable {
    const char* fileName;
    DWORD fileType;
};

// The three files the product ships, and the file type each must declare in its fixed version
// information.
const Deliverable kDeliverables[] = {
    {"Ostrand.exe", VFT_APP},
    {"Velmar.dll", VFT_DLL},
    {"uninst.exe", VFT_APP},
};

// MAKELONG takes the low word first, so for the numbers {1, 2, 3, 4} HighPart gives 0x00010002 and
// LowPart 0x00030004, the layout of the MS and LS fields.
DWORD HighPart(const WORD* parts) { return MAKELONG(parts[1], parts[0]); }
DWORD LowPart(const WORD* parts) { return MAKELONG(parts[3], parts[2]); }

TEST(DeliverableVersionTest, EveryDeliverableCarriesTheProductVersion) {
    const WORD expected[] = {PRODUCT_VERSION_NUMBERS};
    for (const Deliverable& deliverable : kDeliverables) {
        SCOPED_TRACE(deliverable.fileName);
        // Each deliverable is looked up in the folder that CFile::ProgramFolder answers, so the
        // built files must be in that folder.
        CString path = CFile::ProgramFolder() + deliverable.fileName;
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(path, &ignored);
        ASSERT_GT(size, 0u);
        std::vector<char> block(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
        EXPECT_EQ(fixed->dwFileType, deliverable.fileType);
        EXPECT_EQ(fixed->dwProductVersionMS, HighPart(expected));
        EXPECT_EQ(fixed->dwProductVersionLS, LowPart(expected));
        EXPECT_EQ(fixed->dwFileVersionMS, HighPart(expected));
        EXPECT_EQ(fixed->dwFileVersionLS, LowPart(expected));

        for (const char* name : {"ProductVersion", "FileVersion"}) {
            // 040904E4 names the US English string table for code page 1252, so the version texts
            // must be stored under that block.
            CString query = CString("\\StringFileInfo\\040904E4\\") + name;
            char* text = nullptr;
            ASSERT_TRUE(
                VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&text), &length))
                << name;
            EXPECT_STREQ(text, PRODUCT_VERSION_TEXT) << name;
        }
    }
}

} // namespace
