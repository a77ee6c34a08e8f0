// Feeds arbitrary bytes to the script checker as an author's script: it must
// end without a crash, a sanitizer report or a hang, and the model it reads
// must hold what the installer's reader holds for the same text.
#include "scriptpack/ScriptCheck.h"
#include "scriptpack/ScriptText.h"
#include "util/wConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameAsReader(const std::string& text) {
    ScriptModel model = ParseScriptModel(text);
    wConfig reader;
    reader.LoadFromText(text.c_str());
    const cSectionList& sections = reader.GetSections();
    if (static_cast<size_t>(sections.GetCount()) != model.sections.size()) return false;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const ScriptSection& section = model.sections[static_cast<size_t>(i)];
        if (section.name != sections.GetName(i).GetString()) return false;
        const sDictionary& entries = *sections.GetAt(i);
        int distinct = 0;
        for (const ScriptEntry& entry : section.entries) {
            if (section.Find(entry.key) != &entry) continue;
            ++distinct;
            CString value;
            if (!entries.Lookup(entry.key.c_str(), value) ||
                entry.value != std::string(value.GetString(), value.GetLength()))
                return false;
        }
        if (distinct != entries.Count()) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string raw(reinterpret_cast<const char*>(data), size);
    CheckResult result = CheckScript(raw, "");
    for (const Finding& finding : result.findings) FormatFinding("setup.txt", finding);
    PreparedText prepared = PrepareScriptText(raw, SourceEncoding::Detect);
    if (prepared.ok && !SameAsReader(prepared.text)) std::abort();
    return 0;
}
