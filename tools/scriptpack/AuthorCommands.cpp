/*
 * Runs scriptpack's check and build commands. Both read their arguments with CommandLine. Check
 * reads the script, runs CheckScript, prints findings to err and component sizes to out, and
 * returns the CheckExit code. Build works in a fixed order: it refuses an output folder below the
 * product folder, confirms the installer files exist, runs the same check, creates the output
 * folder, writes the packed script, copies the installer files and then copies the product files.
 * Each step returns at the first nonzero status, so later steps are skipped.
 */
#include "AuthorCommands.h"

#include "CommandSupport.h"
#include "ProductCheck.h"
#include "ScriptCheck.h"
#include "ScriptFile.h"
#include "ToolCommon.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char kCheckUsage[] = "usage: scriptpack check [--strict] [--product DIR] SCRIPT.txt\n";
const char kBuildUsage[] =
    "usage: scriptpack build [--strict] [--installer DIR] SCRIPT.txt PRODUCT_DIR OUT_DIR\n";

// The installer's folder when --installer is not given: the bin folder of
// the win32 build tree, set by the build.
const char kDefaultInstallerDir[] = SCRIPTPACK_INSTALLER_DIR;
// FindInstaller and CopyInstaller both walk this list, so a name added here is both required and
// copied.
const char* const kInstallerFiles[] = {"Ostrand.exe", "Velmar.dll"};

// A bad command line returns kCheckFailed, because CheckExit has no code of its own for usage.
int Usage(const char* usage, std::ostream& err) {
    err << usage;
    return kCheckFailed;
}

int Fail(const std::string& message, std::ostream& err) {
    err << "scriptpack: " << message << "\n";
    return kCheckFailed;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Checks the script and prints what the check found; the CheckExit code.
int RunCheck(const std::string& script, const std::string& productDir, bool strict,
             std::ostream& out, std::ostream& err) {
    std::string raw;
    // Any read failure from ReadWholeFile becomes kCheckFailed, whatever its own code.
    if (ReadWholeFile(script, raw, err, "scriptpack")) return kCheckFailed;
    // An empty productDir means checking without a product folder.
    if (!productDir.empty() && !IsFolder(productDir))
        return Fail("the product folder " + productDir + " does not exist", err);
    CheckResult result = CheckScript(raw, productDir);
    for (const Finding& finding : result.findings) err << FormatFinding(script, finding) << "\n";
    for (const std::string& size : result.sizes) out << size << "\n";
    return CheckExitCode(result.findings, strict);
}

// True when inner is outer or lies below it.
bool IsWithin(const std::string& inner, const std::string& outer) {
    std::error_code error;
    fs::path in = fs::weakly_canonical(inner, error);
    fs::path out = fs::weakly_canonical(outer, error);
    // The paths are compared element by element and inner is within outer when every element of
    // outer matches. "p/prod/out" is within "p/prod", but "p/product2" is not, and equal paths
    // count as within.
    auto [end, rest] = std::mismatch(out.begin(), out.end(), in.begin(), in.end());
    return end == out.end();
}

// Copies a file into place unless it is that file already.
bool Place(const fs::path& source, const fs::path& target, std::ostream& out) {
    std::error_code error;
    // When the product folder is also the output folder, source and target are one file, which is
    // kept rather than copied onto itself.
    if (IsSameFile(source.string(), target.string())) {
        out << "kept " << target.string() << "\n";
        return true;
    }
    // Parent folders are created so that subfolders below the product folder reappear in the
    // output. Only the copy's error below decides the result.
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error) return false;
    out << "copied " << target.string() << "\n";
    return true;
}

int PackScript(const std::string& script, const fs::path& target, std::ostream& out,
               std::ostream& err) {
    PreparedText prepared;
    // false leaves the encoding to detection. The packed script is the prepared text, not the
    // file's raw bytes.
    if (ReadAuthorText(script, false, prepared, err, "scriptpack")) return kCheckFailed;
    if (!WriteScriptFile(target.string(), prepared.text))
        return Fail("cannot write " + target.string(), err);
    out << "wrote " << target.string() << " (" << prepared.text.size() << " bytes of script)\n";
    return kCheckClean;
}

// This runs before the check in build, so a missing installer fails before any findings are
// printed.
int FindInstaller(const std::string& installerDir, std::ostream& err) {
    for (const char* name : kInstallerFiles) {
        std::error_code error;
        if (!fs::is_regular_file(fs::path(installerDir) / name, error))
            return Fail("no " + std::string(name) + " in " + installerDir +
                            " (build the win32 tree, or name the folder with --installer)",
                        err);
    }
    return kCheckClean;
}

int CopyInstaller(const std::string& installerDir, const fs::path& outDir, std::ostream& out,
                  std::ostream& err) {
    for (const char* name : kInstallerFiles) {
        fs::path source = fs::path(installerDir) / name;
        if (!Place(source, outDir / name, out))
            return Fail("cannot copy " + source.string() + " into " + outDir.string(), err);
    }
    return kCheckClean;
}

int CopyProduct(const std::string& script, const std::string& productDir, const fs::path& outDir,
                std::ostream& out, std::ostream& err) {
    for (const std::string& relative : FilesBelow(productDir)) {
        fs::path source = fs::path(productDir) / relative;
        // The script may lie inside the product folder; it is skipped because setup.kzt already
        // holds its packed form.
        if (IsSameFile(source.string(), script)) continue;
        if (!Place(source, outDir / relative, out))
            return Fail("cannot copy " + source.string() + " into " + outDir.string(), err);
    }
    return kCheckClean;
}

} // namespace

int CheckScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // Exactly one positional argument, the script; --product is optional.
    if (!line.Parse(args, {"--strict"}, {"--product"}, 1, 1)) return Usage(kCheckUsage, err);
    const char* product = line.Value("--product");
    return RunCheck(line.positional[0], product ? product : "", line.Has("--strict"), out, err);
}

int BuildPackageCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    CommandLine line;
    if (!line.Parse(args, {"--strict"}, {"--installer"}, 3, 3)) return Usage(kBuildUsage, err);
    const std::string& script = line.positional[0];
    const std::string& productDir = line.positional[1];
    fs::path outDir = line.positional[2];
    const char* installer = line.Value("--installer");
    std::string installerDir = installer ? installer : kDefaultInstallerDir;
    // An output folder below the product folder is refused. The product folder itself is allowed,
    // and Place then keeps each file.
    if (IsFolder(productDir) && IsWithin(outDir.string(), productDir) &&
        !IsSameFile(outDir.string(), productDir))
        return Fail("the output folder " + outDir.string() + " lies inside the product folder",
                    err);
    if (int status = FindInstaller(installerDir, err)) return status;
    int checked = RunCheck(script, productDir, line.Has("--strict"), out, err);
    // Only kCheckFailed stops the build; warnings still build, and --strict has already turned
    // them into failures.
    if (checked == kCheckFailed) return Fail(script + " was not built: the check failed", err);
    std::error_code error;
    fs::create_directories(outDir, error);
    // Success is judged by IsFolder, not by error, so an output folder that already exists passes.
    if (!IsFolder(outDir.string())) return Fail("cannot create " + outDir.string(), err);
    if (int status = PackScript(script, outDir / kScriptFileName, out, err)) return status;
    if (int status = CopyInstaller(installerDir, outDir, out, err)) return status;
    return CopyProduct(script, productDir, outDir, out, err);
}
