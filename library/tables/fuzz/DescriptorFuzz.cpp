// libFuzzer target: any text, as a table descriptor and as a dBASE field
// list, must give columns and fields whose every operation stays inside its
// blocks: values are added by the text form, sorted, searched and read back,
// and a record is filled, written and closed.
#include "tables/cTable.h"
#include "tables/iFastDBFWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char kPath[] = "descriptor_fuzz.dbf"; // in the working folder

void Table(const std::string& text) {
    cTable table;
    table.addColumn(text.c_str());
    if (table.columns() > 64) return;
    for (int column = 0; column < table.columns(); ++column) {
        if (table.columntype(column) < 0 || table.columntype(column) > 7) std::abort();
        if (table.getArray(column) == nullptr) std::abort();
        table.add(column, text.c_str());
        table.setAt(column, 2, "17");
        table.insert(column, 1, 3u);
    }
    for (int column = 0; column < table.columns(); ++column) {
        table.sort(column);
        table.findsubstring(column, "1");
        table.findnextsubstring(column, "1");
        table.find(column, text.c_str(), ',');
        for (table.movefirst(); table.movenext();) table.toText(column);
    }
    if (table.move(0)) table.removerow();
    cTable copy;
    copy.clone(&table);
    if (copy.columns() != table.columns()) std::abort();
}

void Writer(const std::string& text) {
    iFastDBFWriter writer(kPath, text.c_str());
    if (writer.HeaderLength() != 33 + 32 * writer.FieldCount()) std::abort();
    if (writer.FieldCount() > 64) return;
    for (int field = 0; field < writer.FieldCount(); ++field) {
        writer.Set(field, text.c_str());
        writer.Set(field, 123456789);
        writer.Set(field, -1.5e300);
        writer.Set(field, true);
    }
    writer.WriteRecord();
    if (writer.IsOpen() && !writer.CloseTable()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str(); // up to the first NUL, as the text reaches the parsers
    Table(text);
    Writer(text);
    return 0;
}
