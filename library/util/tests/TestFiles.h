// Helpers that the utility, tool and uninstaller tests share: string arrays
// as vectors, writing and reading whole files, and files in the temporary
// folder named after the running test.
#pragma once

#include "framework/CArray.h"
#include "framework/CFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testfiles {

using Strings = std::vector<std::string>;

inline Strings Items(const CStringArray& array) {
    Strings items;
    for (int i = 0; i < array.GetSize(); ++i) items.push_back(array.GetAt(i).GetString());
    return items;
}

// Replaces the file's content with the bytes.
inline void WriteFile(const char* path, const std::string& bytes) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite)) << path;
    ASSERT_TRUE(file.Write(bytes.data(), static_cast<UINT>(bytes.size()))) << path;
}

// The file's bytes, or "<none>" when it cannot be read.
inline std::string FileBytes(const char* path) {
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path, size);
    std::string bytes = block ? std::string(reinterpret_cast<char*>(block), size) : "<none>";
    std::free(block);
    return bytes;
}

// Every path handed out is removed before it is used and after the test.
class TempFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& path : m_paths) std::remove(path.c_str());
    }

    std::string TempPath(const char* suffix) {
        m_paths.push_back(::testing::TempDir() + "velmar_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix);
        std::remove(m_paths.back().c_str());
        return m_paths.back();
    }
    // A path in a folder that does not exist: nothing can be created there.
    static std::string UncreatablePath() {
        return ::testing::TempDir() + "velmar_no_such_folder/file.dat";
    }

    static void Store(const std::string& path, const std::string& bytes) {
        WriteFile(path.c_str(), bytes);
    }
    static std::string Stored(const std::string& path) { return FileBytes(path.c_str()); }

private:
    std::vector<std::string> m_paths;
};

} // namespace testfiles
