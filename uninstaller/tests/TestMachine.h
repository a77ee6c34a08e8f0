// What the uninstall tests share: a scratch folder of their own in the
// temporary folder, files with chosen times, test registry keys, a picture
// of a folder tree, and running a program while answering its message boxes
// the way a user would (another process's windows, clicked by their ids).
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <functional>
#include <set>
#include <string>

namespace testmachine {

// The temporary folder, ending with a backslash.
CString TemporaryFolder();
// A fresh, empty folder named after the running test (ending with a
// backslash); removed with everything in it by RemoveTree.
CString ScratchFolder();
void RemoveTree(const CString& folder);

bool Exists(const CString& path);
FILETIME LastWriteTime(const CString& path);
void SetLastWriteTime(const CString& path, const FILETIME& time);
// The UTC time of a 14-digit time stamp.
FILETIME StampTime(const char* stamp);

// A setup script with the uninstaller's texts and registration, and the
// registration's key under HKEY_LOCAL_MACHINE.
extern const char kProductScript[];
CString ProductRegistration();

// Every file and folder below folder (relative paths, folders ending with
// "\"); every key below a key of HKEY_CURRENT_USER (relative paths) with
// "name=data" for each string value.
std::set<std::string> TreeOf(const CString& folder);
std::set<std::string> KeysOf(const char* keyPath);
void CreateKey(HKEY root, const char* keyPath, const char* valueName, const char* data);
bool KeyExists(HKEY root, const char* keyPath);
void DeleteKeyTree(HKEY root, const char* keyPath);

// One message box of the watched process.
struct Box {
    CString caption;
    CString text;
    CString yesText; // the text of its Yes button, if it has one
};
// Starts the program with the given current folder and answers each message
// box with the button id that answer returns. Returns the exit code, or -1
// when the program did not end within a minute.
int RunAnswering(const CString& program, const CString& folder,
                 const std::function<int(const Box&)>& answer);

// Makes link (a new name) lead to the folder target: a junction where the
// system makes them, else a symbolic link of the host system under Wine.
// False when neither can be made.
bool PlantFolderLink(const CString& link, const CString& target);
// Removes such a link, not what it leads to, while that is still there.
void RemoveFolderLink(const CString& link);

// Waits up to 30 seconds for the path to disappear.
bool WaitUntilGone(const CString& path);

} // namespace testmachine
