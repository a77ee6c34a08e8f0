/*
 * Runs resourcepack's build and list commands. RunResourcePack refuses any word that begins with
 * "-" and then picks the command by its first word and the number of arguments. Build reads each
 * input through ReadFile, adds it to a PackageBuilder under its bare file name, and writes the
 * built package. List opens a package from a file's bytes and prints each entry's name with its
 * extracted size or "damaged". Each failure returns its own ResourcePackExit code.
 */
#include "ResourcePack.h"

#include "ResourcePackage.h"
#include "ToolCommon.h"

#include "framework/CFile.h"

#include <cstdlib>

namespace {

const char kUsage[] = "usage: resourcepack build PACKAGE FILE...\n"
                      "       resourcepack list PACKAGE\n"
                      "build: packs the files into a new package, each under its file name\n"
                      "list:  the name and size of each entry\n"
                      "Inputs are regular files of at most 256 MiB.\n";

// The file's bytes; false, said in err, when it is no input or cannot be read.
bool ReadFile(const std::string& path, cBuffer& content, std::ostream& err) {
    if (!CheckToolInput(path, "resourcepack", err)) return false;
    DWORD size = 0;
    BYTE* block = CFile::ReadAll(path.c_str(), size);
    if (!block) {
        err << "resourcepack: cannot open " << path << "\n";
        return false;
    }
    // The buffer is emptied first, so it holds only this file's bytes; the block from ReadAll is
    // released with std::free after Add.
    content.free();
    content.Add(block, static_cast<int>(size));
    std::free(block);
    return true;
}

std::string FileName(const std::string& path) {
    // Both slash kinds count: "dir\\sub/a.txt" gives "a.txt".
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// args[1] is the package and args[2] onward are the inputs; RunResourcePack ensures there is at
// least one input.
int Build(const std::vector<std::string>& args, std::ostream& err) {
    PackageBuilder builder;
    for (size_t i = 2; i < args.size(); ++i) {
        // The check runs before any reading or writing, so a package path that names an input
        // leaves that file untouched.
        if (IsSameFile(args[i], args[1])) {
            err << "resourcepack: " << args[1] << " is an input file; it is not overwritten\n";
            return kPackCannotWrite;
        }
        cBuffer content;
        if (!ReadFile(args[i], content, err)) return kPackCannotRead;
        // Entries are named by file name alone, so "a/x.txt" and "b/x.txt" clash here and give
        // kPackUsage.
        if (!builder.Add(FileName(args[i]).c_str(), content)) {
            err << "resourcepack: a second entry named " << FileName(args[i]) << "\n";
            return kPackUsage;
        }
    }
    cBuffer package;
    builder.Build(package);
    // The bytes from getBuffer go into a string for WriteOutputFile and are freed before the
    // result is checked.
    char* bytes = package.getBuffer();
    bool written = WriteOutputFile(args[1], std::string(bytes, package.GetSize()));
    std::free(bytes);
    if (!written) {
        err << "resourcepack: cannot write " << args[1] << "\n";
        return kPackCannotWrite;
    }
    return kPackOk;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
    cBuffer bytes;
    if (!ReadFile(path, bytes, err)) return kPackCannotRead;
    char* block = bytes.getBuffer();
    ResourcePackage package;
    // The status starts as unusable, so a file that Open refuses returns kPackUnusable.
    int status = kPackUnusable;
    if (package.Open(block, static_cast<DWORD>(bytes.GetSize()))) {
        status = kPackOk;
        cStringArray names = package.EntryNames();
        for (int i = 0; i < names.GetSize(); ++i) {
            cBuffer content;
            // Every entry is extracted to learn its expanded size. A damaged entry prints
            // "damaged" and the listing goes on, but the exit code becomes kPackUnusable.
            bool expands = package.ExtractAt(i, content);
            out << EscapeText(names[i].GetString(), false) << "\t"
                << (expands ? std::to_string(content.GetSize()) : "damaged") << "\n";
            if (!expands) status = kPackUnusable;
        }
    } else {
        err << "resourcepack: " << path << " is not a usable package\n";
    }
    // The block is freed whether or not Open succeeded.
    std::free(block);
    return status;
}

// The commands take no options: a word like "--help" is never a file name.
bool HasOption(const std::vector<std::string>& args) {
    for (const std::string& word : args)
        if (word.starts_with("-")) return true;
    return false;
}

} // namespace

int RunResourcePack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Options are looked for before the command, so "build --x P F" prints the usage and returns
    // kPackUsage.
    if (HasOption(args)) {
        err << kUsage;
        return kPackUsage;
    }
    if (args.size() >= 3 && args[0] == "build") return Build(args, err);
    // list takes exactly one argument; any other count falls through to the usage.
    if (args.size() == 2 && args[0] == "list") return List(args[1], out, err);
    err << kUsage;
    return kPackUsage;
}
