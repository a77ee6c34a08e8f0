/*
 * Sets up the files and process state that the component tests read, and takes them down again.
 * The constructor makes a folder under the temporary path and loads an empty script. AddFile
 * writes files there and records each one. The destructor deletes the files, then the subfolders
 * in reverse order of creation, then the folder itself, since a folder must be empty to be
 * removed. Script and the destructor both reset the shared install state, so each Built starts
 * without the commands, map tree or map folder of an earlier build.
 */
#include "ComponentFixture.h"

#include "InstallState.h"
#include "MapCatalogue.h"
#include "SetupScript.h"

#include "util/wConfig.h"

#include <windows.h>

namespace {

// Frees the map catalogue tree before the state is reused, and sets the fixed install folder
// C:\Product.
void ForgetInstallation() {
    InstallState& state = TheInstallState();
    FreeCatalogue(state.m_mapTree);
    state.m_commands.RemoveAll();
    state.m_mapFolder.Empty();
    state.SetInstallFolder("C:\\Product");
}

} // namespace

ComponentFixture::ComponentFixture() : m_receiver(true) {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    m_folder = std::string(temp) + "ostrand-components\\";
    CreateDirectoryA(m_folder.c_str(), nullptr);
    Script("");
}

ComponentFixture::~ComponentFixture() {
    for (const std::string& file : m_files) DeleteFileA(file.c_str());
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
        RemoveDirectoryA(folder->c_str());
    RemoveDirectoryA(m_folder.c_str());
    ForgetInstallation();
}

void ComponentFixture::Script(const std::string& text) {
    SetupScript().LoadFromText(text.c_str());
    ForgetInstallation();
}

std::string ComponentFixture::PathOf(const std::string& name) const { return m_folder + name; }

void ComponentFixture::AddFile(const std::string& name, size_t size) {
    AddFile(name, std::string(size, 'x'));
}

void ComponentFixture::AddFile(const std::string& name, const std::string& bytes) {
    // Only the first backslash counts, so a name holds at most one subfolder. A subfolder is
    // recorded only when this call created it, so the destructor leaves an existing one alone.
    size_t slash = name.find('\\');
    if (slash != std::string::npos &&
        CreateDirectoryA(PathOf(name.substr(0, slash)).c_str(), nullptr))
        m_folders.push_back(PathOf(name.substr(0, slash)));
    std::string path = PathOf(name);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT returns from this function at once, so a file that could not be made or
    // fully written never enters m_files.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size()) << path;
    m_files.push_back(path);
}

std::string WithEscapes(std::string text) {
    for (char& ch : text)
        if (ch == '@') ch = '\x1B';
    return text;
}

void ComponentFixture::AddCatalogue(const std::string& text) {
    AddFile("maps.cat", WithEscapes(text));
}

// Each line loses the program prefix and its trailing CRLF. The receiver is then cleared, so the
// next call starts afresh.
std::vector<std::string> ComponentFixture::Diagnostics() {
    std::vector<std::string> lines;
    for (std::string line : m_receiver.Lines()) {
        const std::string prefix = "Ostrand: ";
        if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            line.erase(line.size() - 2);
        lines.push_back(line);
    }
    m_receiver.Clear();
    return lines;
}

// The list goes between a "COMPONENTS=<<" line and a ">>" line, and fresh tree and item objects
// replace those of an earlier call.
std::string ComponentFixture::Built(const std::string& list, const std::string& sections) {
    Script("COMPONENTS=<<\r\n" + list + "\r\n>>\r\n" + sections);
    m_tree = std::make_unique<MemoryTree>();
    m_items = std::make_unique<ComponentItems>();
    BuildComponentTree(*m_tree, *m_items, TheInstallState());
    return m_tree->Picture();
}
