// In-memory tables: named, typed columns that share one row count, a current
// row, an optional sort order and searches by column. A table is described
// by a descriptor text of entries "type,name[,descriptor[,user data]]"
// separated by ";":
//
//   cTable parts("parts");
//   parts.addColumn("T,name;T,descr;U,index");
//   int row = parts.add(0, "bolt");
//   parts.setAt(2, row, 12u);
//   parts.sort(0);
//   for (parts.movefirst(); parts.movenext();) use(parts.getText(0));
//
// Type letters, in either case: T text (also "Te..."), T with any other
// second letter a table column ("Table"), B or W byte, U unsigned, M row set,
// O object, P point; an entry with another letter or without a name is
// skipped and an empty entry ends the list.
//
// Rows are stored rows; a sort order lists them by the sorted column, and
// move, movenext and the position searches (findsubstring, word-prefix find)
// count positions in that order. Every operation answers a column or row out
// of range with a neutral result (-1, 0, false, an empty text, null) and
// changes nothing. Table, row-set and object columns own what they hold: a
// value handed to add, insert or setAt belongs to the table once the call
// succeeds and stays the caller's when it fails.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"
#include "tables/cArray.h"
#include "tables/cObjectArray.h"
#include "util/cString.h"

class Multitude;
class cTableColumn;

// A sort order: position k holds the stored row shown k-th.
class VELMAR_API cAssortment : public cUintArray {
    DECLARE_DYNAMIC(cAssortment)
};

class VELMAR_API cTable : public CObject {
    DECLARE_DYNAMIC(cTable)
public:
    // Without a descriptor the name serves as one.
    explicit cTable(const char* name = "", const char* descriptor = nullptr);
    ~cTable() override;
    cTable(const cTable&) = delete;
    cTable& operator=(const cTable&) = delete;

    // Columns from a descriptor text; true when at least one was added.
    virtual bool addColumn(const char* descriptors);
    // One column (type codes in cTableColumn); its index.
    virtual int addColumn(int type, const char* name, const char* descriptor, UINT userdata);

    // Values. add appends to the column and answers the new value's row or
    // -1; setAt and insert answer whether the value was stored. A text goes
    // into text columns, and as its decimal value into byte, word and
    // unsigned columns; a number into byte, word, unsigned and plain 32-bit
    // columns; the other forms only into their own column type.
    virtual int add(int column, POINT value);
    virtual int add(int column, Multitude* value);
    virtual int add(int column, cTable* value);
    virtual int add(int column, CObject* value);
    virtual int add(int column, const char* value);
    virtual int add(int column, UINT value);
    virtual bool setAt(int column, int row, POINT value);
    virtual bool setAt(int column, int row, Multitude* value);
    virtual bool setAt(int column, int row, cTable* value);
    virtual bool setAt(int column, int row, CObject* value);
    virtual bool setAt(int column, int row, const char* value);
    virtual bool setAt(int column, int row, UINT value);
    virtual bool insert(int column, int row, POINT value);
    virtual bool insert(int column, int row, Multitude* value);
    virtual bool insert(int column, int row, cTable* value);
    virtual bool insert(int column, int row, CObject* value);
    virtual bool insert(int column, int row, const char* value);
    virtual bool insert(int column, int row, UINT value);
    // Removes the current row from every column and from the sort order.
    virtual bool removerow();

    // The first position (in order, else the table's sort order) whose value
    // begins with text; in byte, word and unsigned columns text must be a
    // number equal to the value. Remembered in the column: findnextsubstring
    // goes on after it and starts again from the top when nothing follows.
    virtual int findsubstring(int column, const char* text, const cAssortment* order = nullptr);
    virtual int findnextsubstring(int column, const char* text, const cAssortment* order = nullptr);

    // The current row's value as text ("%d" for numbers and owned objects,
    // "x,y" for points).
    virtual cString toText(int column);
    virtual cString toText(const char* columnName);
    // Moves to the first row whose keyColumn equals keyText, then as above.
    virtual cString toText(int column, int keyColumn, const char* keyText);

    virtual int columns() const;
    virtual int rows() const;
    virtual int totalrows() const;

    // Makes the row at a position of the sort order current; false past the rows.
    virtual bool move(int position);
    // These find a stored row and make it current; false when none matches.
    virtual bool move(int column, const char* text);
    virtual bool move(int column, UINT value);
    virtual bool move(int column, const char* text, char end);
    // Iteration: movefirst restarts, each movenext moves to the next position.
    virtual bool movefirst();
    virtual bool movenext();
    virtual bool movelast(); // does nothing
    // Builds the sort order of a text column; other columns get an empty
    // order (stored order). Rows with equal texts keep their stored order.
    virtual void sort(int column);

    // Stored rows by whole value: texts through the collation, unsigned
    // values, tables by identity; -1 when none.
    virtual int find(int column, const char* text);
    virtual int find(int column, UINT value);
    virtual int find(int column, const cTable* value);
    // The first position whose text begins with text followed by a space or
    // end (see util/Collation.h), in order or else the table's sort order.
    virtual int find(int column, const char* text, char end, const cAssortment* order = nullptr);
    // The first row whose column equals text and, unless column2 is -1 or
    // text2 null, whose column2 equals text2; it becomes current.
    virtual int findfirst(int column, const char* text, int column2, const char* text2);
    // The first row whose columns 0, 1, 2 ... equal the ";"-separated texts;
    // it becomes current.
    virtual int findfirst(const char* texts);
    // The next row after the column's last match whose column equals text.
    virtual int findnext(int column, const char* text);

    // Deletes a column; -1 deletes all and empties the name and descriptor.
    virtual void remove(int column);
    virtual int indexof(const char* name) const; // exact; -1 when absent
    virtual int indexofDescriptor(const char* descriptor) const;
    virtual cString name() const;
    virtual cString name(int column) const;
    virtual cString descriptor() const;
    virtual cString descriptor(int column) const;
    // Sets the name and the descriptor (null: the name).
    virtual void name(const char* newName, const char* newDescriptor);
    virtual void clear();                                         // every column emptied
    virtual int columntype(int column) const;                     // 3 out of range
    virtual void removeempty();                                   // columns without values
    virtual void updaterows();                                    // row count from the columns
    virtual bool Export(const char* target, const char* options); // not supported: false
    // Becomes a copy of other's columns and values (text form; columns whose
    // type takes no text stay empty). Rows come in other's order.
    virtual bool clone(cTable* other);

    // The current row's value in a column: 0, "", null or (0, 0) when there
    // is none; an unwritten element reads all one bits.
    virtual BYTE getByte(int column);
    virtual WORD getWord(int column);
    virtual UINT getUint(int column);
    virtual cString getText(int column);
    virtual Multitude* getMultitude(int column);
    virtual CObject* getObject(int column);
    virtual cTable* getTable(int column);
    virtual POINT getPoint(int column);
    virtual int absolutePosition() const; // the current stored row, -1 for none
    virtual UINT getUserdata(int column) const;

    // A column's user data, or with column -1 the table's own.
    bool setUserdata(int column, UINT value);
    cArray* getArray(int column) const;
    const cAssortment* sortOrder() const { return m_order; }

protected:
    cTableColumn* column(int index) const;

private:
    enum class Placement { Add, Insert, Set };
    int place(int column, int row, const void* element, Placement how);
    int placeText(int column, int row, const char* text, Placement how);
    int placeNumber(int column, int row, UINT value, Placement how);
    int placeTyped(int column, int row, int type, const void* element, Placement how);
    const void* currentElement(int column) const;
    CObject* currentObject(int column, int type) const;
    cString cellText(int column, int row) const;
    bool cellEquals(int column, int row, const char* text) const;
    int rowAt(int position) const;
    bool makeCurrent(int row);
    const cAssortment* orderFor(const cAssortment* order) const;
    int searchSubstring(int column, const char* text, int start, const cAssortment* order);
    int firstMatch(int column, const char* text, int column2, const char* text2, int start);
    void dropOrder();

    cString m_name;                   // the table's or column's name
    cString m_descriptor;             // its descriptor; the name when not given
    UINT m_userdata = 0;              // meaningful for columns
    int m_current = -1;               // the current stored row, -1 for none
    int m_iteration = 0;              // the next position movenext goes to
    int m_rows = 0;                   // the largest element count of the columns
    cTableArray* m_columns = nullptr; // owned cTableColumn objects
    cAssortment* m_order = nullptr;   // the sort order, or none
    int m_lastFound = -1;             // search memory: the last hit ...
    cString m_lastSearched;           // ... and the text searched
};

// A column: a table of its own (so it answers every table operation) with a
// type code and the array that holds its values.
class VELMAR_API cTableColumn : public cTable {
    DECLARE_DYNAMIC(cTableColumn)
public:
    enum Type {
        typeText = 0,
        typeByte = 1,
        typeWord = 2,
        typeUint = 3,
        typeTable = 4,
        typeMultitude = 5,
        typeObject = 6,
        typePoint = 7,
    };

    cTableColumn(int type, const char* name, const char* descriptor, UINT userdata);
    ~cTableColumn() override;

    int type() const { return m_type; }
    cArray* values() const { return m_values; }

    // The type a descriptor's type field names, or -1 when it names none.
    static int TypeOfLetter(const char* field);

private:
    static cArray* CreateArray(int type);

    int m_type;       // one of Type, or any other number for plain 32-bit values
    cArray* m_values; // owned
};
