// Writes a dBASE III table file (version byte 3) in one forward pass: the
// fields are described in one text, each record is filled field by field
// with Set and appended with WriteRecord, and CloseTable patches the record
// count and the date into the header.
//
//   iFastDBFWriter out("parts.dbf", "NAME:C20;QTY:N5;PRICE:N10.2;OK:L");
//   out.ClearRecord();
//   out.Set("NAME", "bolt"); out.Set("QTY", 12); out.Set("PRICE", 0.35);
//   out.WriteRecord();
//   if (!out.CloseTable()) report();
//
// Field list: entries NAME:TLEN.DEC separated by ";", upper-cased; the name
// is cut to 11 characters, the type is one letter (C, N, F, L; any other is
// written as given and takes no values), a length of 0 takes the type's
// default (C 50, F 14, L 1, N 12), lengths above 255 are held at 255. An
// entry without a name or a type letter is skipped, and fields that the
// 16-bit header or record length could no longer describe are left out.
//
// Values that do not fit never spill into the next field: texts are cut,
// numbers too wide for their field are written as asterisks. Records go
// through a write-behind block; a failed write stops the table: later
// records are refused, the header counts only the records that reached the
// file, and CloseTable reports false.
#pragma once

#include "framework/CFile.h"
#include "framework/CObject.h"
#include "framework/Win32Types.h"

class VELMAR_API iFastDBFWriter : public CObject {
    DECLARE_DYNAMIC(iFastDBFWriter)
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int kDescriptorSize = 32;

    // Parses the field list and creates the file (see IsOpen).
    iFastDBFWriter(const char* fileName, const char* fieldList);
    // Closes an open table.
    ~iFastDBFWriter() override;
    // A copy has the same fields and record buffer and no open file.
    iFastDBFWriter(const iFastDBFWriter& other);
    iFastDBFWriter& operator=(const iFastDBFWriter& other);

    // Starts a new file with the same fields and no records, closing an
    // open table first. False for a null name or a file that cannot be made.
    bool CreateTable(const char* fileName);
    bool IsOpen() const { return m_file.IsOpen(); }
    // The field's index by name, ignoring case; -1 when absent.
    int IndexOf(const char* name) const;

    // Fills the whole record, deletion flag included, with blanks.
    bool ClearRecord();
    // True when every byte after the deletion flag is a blank.
    bool IsRecordEmpty() const;
    // Write one field of the record; false for a field out of range (or a
    // name not found). Null texts count as empty.
    bool Set(int field, const char* value);
    bool Set(int field, int value);
    bool Set(int field, bool value);
    bool Set(int field, double value);
    bool Set(const char* field, const char* value);
    bool Set(const char* field, int value);
    bool Set(const char* field, bool value);
    bool Set(const char* field, double value);

    // Appends the record; counted only when written.
    bool WriteRecord();
    // Writes the end byte, the date and the final header; false when no
    // file is open or any write of the table failed.
    bool CloseTable();

    int FieldCount() const { return m_fieldCount; }
    int RecordCount() const { return m_records; }
    int RecordLength() const;
    int HeaderLength() const;
    const BYTE* Record() const { return m_record; }

protected:
    // True only when the whole block was written (or is waiting to be).
    bool Write(const void* bytes, int length);

private:
    void parseFields(const char* list);
    bool startFile(const char* fileName); // opens it and writes the header
    BYTE* descriptor(int field) const;
    bool valid(int field) const { return field >= 0 && field < m_fieldCount && m_record; }
    void copyFrom(const iFastDBFWriter& other);
    void release();
    bool flush();
    void putLeft(int field, const char* text, int length);
    void putRight(int field, const char* text, int length);
    void putStars(int field);
    void putNumber(int field, const char* text, int length);

    BYTE m_header[kHeaderSize] = {}; // the file header as written
    BYTE* m_fields = nullptr;        // kDescriptorSize bytes per field
    int m_fieldCount = 0;            // fields described
    BYTE* m_record = nullptr;        // the record buffer, RecordLength() bytes
    CFile m_file;                    // the open table, if any
    BYTE* m_pending = nullptr;       // bytes waiting to be written
    int m_pendingLength = 0;         // bytes in m_pending
    long long m_written = 0;         // bytes that reached the file
    int m_records = 0;               // records written
    bool m_failed = false;           // a write failed: the table is stopped
};
