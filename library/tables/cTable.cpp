// cTable: columns, values, the current row and the getters. Searches and
// sorting are in cTableSearch.cpp.
#include "tables/cTable.h"

#include "tables/Multitude.h"
#include "tables/cTextArray.h"
#include "util/cStringArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(cAssortment, cUintArray)
IMPLEMENT_DYNAMIC(cTable, CObject)
IMPLEMENT_DYNAMIC(cTableColumn, cTable)

cTableColumn::cTableColumn(int type, const char* name, const char* descriptor, UINT userdata)
    : cTable(name, descriptor), m_type(type), m_values(CreateArray(type)) {
    // A column is itself a table, so index -1 writes the column's own m_userdata, which
    // getUserdata of the owning table reads back.
    setUserdata(-1, userdata);
}

cTableColumn::~cTableColumn() { delete m_values; }

// Text, byte, word, unsigned, table, row-set, object and point codes get their typed arrays; any
// other code gets a plain cArray, which getUint and cellText read as 32-bit values.
cArray* cTableColumn::CreateArray(int type) {
    switch (type) {
    case typeText:
        return new cTextArray;
    case typeByte:
        return new cByteArray;
    case typeWord:
        return new cWordArray;
    case typeUint:
        return new cUintArray;
    case typeTable:
        return new cTableArray;
    case typeMultitude:
        return new cMultitudeArray;
    case typeObject:
        return new cObjectArray;
    case typePoint:
        return new cPointArray;
    default:
        return new cArray;
    }
}

// A null field reads as 0 and yields -1. For 'T' the second byte decides: "T" and "Text" give a
// text column, "Table" a table column.
int cTableColumn::TypeOfLetter(const char* field) {
    switch (cString::ToUpper(field ? field[0] : 0)) {
    case 'T': {
        char second = field[1];
        return second == 0 || second == 'e' || second == 'E' ? typeText : typeTable;
    }
    case 'B':
    case 'W':
        return typeByte;
    case 'U':
        return typeUint;
    case 'M':
        return typeMultitude;
    case 'O':
        return typeObject;
    case 'P':
        return typePoint;
    default:
        return -1;
    }
}

cTable::cTable(const char* name, const char* descriptor)
    : m_name(name), m_descriptor(descriptor ? descriptor : name) {}

// Deleting the column array deletes every column, and each column deletes its value array and any
// objects that array owns.
cTable::~cTable() {
    delete m_columns;
    delete m_order;
}

cTableColumn* cTable::column(int index) const {
    // An index out of range yields null through cObjectArray::object, which is how callers detect
    // a missing column.
    return m_columns ? static_cast<cTableColumn*>(m_columns->table(index)) : nullptr;
}

cArray* cTable::getArray(int index) const {
    cTableColumn* found = column(index);
    return found ? found->values() : nullptr;
}

// Columns --------------------------------------------------------------------

bool cTable::addColumn(const char* descriptors) {
    cStringArray entries;
    entries.SplitString(descriptors, ";", true);
    bool added = false;
    for (int i = 0; i < entries.GetSize(); ++i) {
        // An empty entry ends the list, while an entry with an unknown type letter or no name is
        // only skipped.
        if (entries[i].IsEmpty()) break;
        cStringArray fields;
        fields.SplitString(entries[i], ",", true);
        int type = cTableColumn::TypeOfLetter(fields.GetAt(0));
        CString name = fields.GetAt(1);
        if (type < 0 || name.IsEmpty()) continue;
        CString descriptor = fields.GetAt(2);
        // For "U,index,Index,7" this gives an unsigned column named index, described as Index,
        // with user data 7; without a descriptor field the name is used.
        UINT userdata = static_cast<UINT>(std::atoi(fields.GetAt(3)));
        added |= addColumn(type, name, descriptor.IsEmpty() ? name : descriptor, userdata) >= 0;
    }
    return added;
}

int cTable::addColumn(int type, const char* name, const char* descriptor, UINT userdata) {
    if (!m_columns) m_columns = new cTableArray;
    cTable* created = new cTableColumn(type, name ? name : "", descriptor, userdata);
    // add takes the pointer stored at &created; when it answers -1 the array does not own the
    // column, so it is deleted here.
    int index = m_columns->add(&created);
    if (index < 0) delete created;
    return index;
}

int cTable::columns() const { return m_columns ? m_columns->count() : 0; }

int cTable::rows() const { return m_rows; }

int cTable::totalrows() const { return m_rows; }

// Columns may hold different counts, so the row count is the largest of them; a current row beyond
// it is dropped. The sort order is left as it is.
void cTable::updaterows() {
    m_rows = 0;
    for (int i = 0; i < columns(); ++i)
        if (getArray(i)->count() > m_rows) m_rows = getArray(i)->count();
    if (m_current >= m_rows) m_current = -1;
}

void cTable::dropOrder() {
    delete m_order;
    m_order = nullptr;
}

void cTable::remove(int index) {
    if (index == -1) {
        delete m_columns;
        m_columns = nullptr;
        m_name.Empty();
        m_descriptor.Empty();
    } else if (column(index)) {
        // cObjectArray::remove also deletes the column with its values, and the later columns
        // shift down by one.
        m_columns->remove(index);
    }
    updaterows();
}

void cTable::removeempty() {
    // Walking from the last column down keeps the indices of unvisited columns valid as removals
    // shift the array.
    for (int i = columns() - 1; i >= 0; --i)
        if (getArray(i)->count() == 0) m_columns->remove(i);
    updaterows();
}

void cTable::clear() {
    // The columns stay; resetting object columns deletes their objects. The order is dropped
    // because the rows it lists are gone.
    for (int i = 0; i < columns(); ++i) getArray(i)->reset();
    dropOrder();
    m_rows = 0;
    m_current = -1;
}

// Exact byte comparison through cString, not the collation; a null name matches a column with an
// empty name.
int cTable::indexof(const char* name) const {
    for (int i = 0; i < columns(); ++i)
        if (column(i)->m_name == (name ? name : "")) return i;
    return -1;
}

int cTable::indexofDescriptor(const char* descriptor) const {
    for (int i = 0; i < columns(); ++i)
        if (column(i)->m_descriptor == (descriptor ? descriptor : "")) return i;
    return -1;
}

cString cTable::name() const { return m_name; }

cString cTable::name(int index) const {
    cTableColumn* found = column(index);
    return found ? found->m_name : cString();
}

cString cTable::descriptor() const { return m_descriptor; }

cString cTable::descriptor(int index) const {
    cTableColumn* found = column(index);
    return found ? found->m_descriptor : cString();
}

void cTable::name(const char* newName, const char* newDescriptor) {
    m_name = newName;
    m_descriptor = newDescriptor ? newDescriptor : newName;
}

int cTable::columntype(int index) const {
    cTableColumn* found = column(index);
    // Out of range this answers typeUint, so callers that must reject a missing column check
    // column() as well.
    return found ? found->type() : cTableColumn::typeUint;
}

UINT cTable::getUserdata(int index) const {
    cTableColumn* found = column(index);
    return found ? found->m_userdata : 0;
}

bool cTable::setUserdata(int index, UINT value) {
    if (index == -1) {
        m_userdata = value; // the table's own
        return true;
    }
    cTableColumn* found = column(index);
    if (found) found->m_userdata = value;
    return found != nullptr;
}

bool cTable::Export(const char*, const char*) { return false; }

// Values ---------------------------------------------------------------------

int cTable::place(int index, int row, const void* element, Placement how) {
    // place assumes the column exists, since values would otherwise be null; every caller checks
    // column() first. Add ignores row. Only the touched column grows, so m_rows may exceed the
    // counts of other columns.
    cArray* values = getArray(index);
    int result = -1;
    switch (how) {
    case Placement::Add:
        result = values->add(element);
        break;
    case Placement::Insert:
        result = values->insert(element, row);
        break;
    case Placement::Set:
        result = values->setAt(element, row);
        break;
    }
    if (values->count() > m_rows) m_rows = values->count();
    return result;
}

int cTable::placeTyped(int index, int row, int type, const void* element, Placement how) {
    // The column check covers the out-of-range case, where columntype reports typeUint.
    if (columntype(index) != type || !column(index)) return -1;
    return place(index, row, element, how);
}

int cTable::placeNumber(int index, int row, UINT value, Placement how) {
    if (!column(index)) return -1;
    // Byte and word columns keep the low bits: 300 stored in a byte column becomes 44.
    BYTE asByte = static_cast<BYTE>(value);
    WORD asWord = static_cast<WORD>(value);
    switch (columntype(index)) {
    case cTableColumn::typeByte:
        return place(index, row, &asByte, how);
    case cTableColumn::typeWord:
        return place(index, row, &asWord, how);
    case cTableColumn::typeText:
    case cTableColumn::typeTable:
    case cTableColumn::typeMultitude:
    case cTableColumn::typeObject:
    case cTableColumn::typePoint:
        return -1;
    default:
        // typeUint and any code outside 0 to 7 store the full 32-bit value.
        return place(index, row, &value, how);
    }
}

int cTable::placeText(int index, int row, const char* text, Placement how) {
    switch (columntype(index)) {
    case cTableColumn::typeText:
        return column(index) ? place(index, row, text ? text : "", how) : -1;
    case cTableColumn::typeByte:
    case cTableColumn::typeWord:
    case cTableColumn::typeUint:
        // Text is parsed with atoi: "12" stores 12, "abc" stores 0, and "-1" stores 0xFFFFFFFF,
        // which a byte column truncates to 255.
        return placeNumber(index, row, static_cast<UINT>(std::atoi(text ? text : "")), how);
    default:
        return -1;
    }
}

// Placement::Add ignores the row argument.
int cTable::add(int c, POINT value) {
    return placeTyped(c, 0, cTableColumn::typePoint, &value, Placement::Add);
}
int cTable::add(int c, Multitude* value) {
    // The address of the pointer is passed because the array's element is the pointer itself; once
    // it is stored, the table owns the object.
    return placeTyped(c, 0, cTableColumn::typeMultitude, &value, Placement::Add);
}
int cTable::add(int c, cTable* value) {
    return placeTyped(c, 0, cTableColumn::typeTable, &value, Placement::Add);
}
int cTable::add(int c, CObject* value) {
    return placeTyped(c, 0, cTableColumn::typeObject, &value, Placement::Add);
}
int cTable::add(int c, const char* value) { return placeText(c, 0, value, Placement::Add); }
int cTable::add(int c, UINT value) { return placeNumber(c, 0, value, Placement::Add); }

bool cTable::setAt(int c, int row, POINT value) {
    return placeTyped(c, row, cTableColumn::typePoint, &value, Placement::Set) >= 0;
}
bool cTable::setAt(int c, int row, Multitude* value) {
    return placeTyped(c, row, cTableColumn::typeMultitude, &value, Placement::Set) >= 0;
}
bool cTable::setAt(int c, int row, cTable* value) {
    return placeTyped(c, row, cTableColumn::typeTable, &value, Placement::Set) >= 0;
}
bool cTable::setAt(int c, int row, CObject* value) {
    return placeTyped(c, row, cTableColumn::typeObject, &value, Placement::Set) >= 0;
}
bool cTable::setAt(int c, int row, const char* value) {
    return placeText(c, row, value, Placement::Set) >= 0;
}
bool cTable::setAt(int c, int row, UINT value) {
    return placeNumber(c, row, value, Placement::Set) >= 0;
}

bool cTable::insert(int c, int row, POINT value) {
    return placeTyped(c, row, cTableColumn::typePoint, &value, Placement::Insert) >= 0;
}
bool cTable::insert(int c, int row, Multitude* value) {
    return placeTyped(c, row, cTableColumn::typeMultitude, &value, Placement::Insert) >= 0;
}
bool cTable::insert(int c, int row, cTable* value) {
    return placeTyped(c, row, cTableColumn::typeTable, &value, Placement::Insert) >= 0;
}
bool cTable::insert(int c, int row, CObject* value) {
    return placeTyped(c, row, cTableColumn::typeObject, &value, Placement::Insert) >= 0;
}
bool cTable::insert(int c, int row, const char* value) {
    return placeText(c, row, value, Placement::Insert) >= 0;
}
bool cTable::insert(int c, int row, UINT value) {
    return placeNumber(c, row, value, Placement::Insert) >= 0;
}

bool cTable::removerow() {
    // With 5 rows and current row 4, the count drops to 4 and updaterows clears the current row;
    // with current row 2 it stays 2, now naming the row that followed.
    int row = m_current;
    if (row < 0 || row >= m_rows) return false;
    for (int i = 0; i < columns(); ++i) getArray(i)->remove(row);
    UINT stored = static_cast<UINT>(row);
    if (m_order) {
        // The order entry holding the removed row is taken out of the sort order.
        m_order->remove(m_order->find(&stored));
        m_order->sub(stored, 1);
    }
    updaterows();
    return true;
}

// The current row ------------------------------------------------------------

int cTable::rowAt(int position) const {
    // With order {2, 0, 1}, position 0 gives stored row 2. Positions beyond the order, as with an
    // empty order, and entries that no longer name a row fall back to the position itself.
    if (m_order && position < m_order->count()) {
        UINT listed = m_order->value(position);
        if (listed < static_cast<UINT>(m_rows)) return static_cast<int>(listed);
    }
    return position;
}

bool cTable::move(int position) {
    // The bound is the row count, not the order's length.
    if (position < 0 || position >= m_rows) return false;
    m_current = rowAt(position);
    return true;
}

bool cTable::makeCurrent(int row) {
    if (row < 0 || row >= m_rows) return false;
    m_current = row;
    return true;
}

bool cTable::movefirst() {
    // Only the iteration position resets; the current row changes on the first movenext.
    m_iteration = 0;
    return m_rows > 0;
}

// Post-increment: after movefirst the first call visits position 0, and the call at position
// m_rows fails, which ends the loop.
bool cTable::movenext() { return move(m_iteration++); }

bool cTable::movelast() { return true; }

int cTable::absolutePosition() const { return m_current; }

const void* cTable::currentElement(int index) const {
    cArray* values = getArray(index);
    // Null when the column is missing or no row is current.
    return values && m_current >= 0 ? values->getAt(m_current) : nullptr;
}

BYTE cTable::getByte(int index) {
    const void* element =
        columntype(index) == cTableColumn::typeByte ? currentElement(index) : nullptr;
    return element ? *static_cast<const BYTE*>(element) : 0;
}

WORD cTable::getWord(int index) {
    WORD value = 0;
    // memcpy reads the value whatever the element's alignment.
    if (const void* element =
            columntype(index) == cTableColumn::typeWord ? currentElement(index) : nullptr)
        std::memcpy(&value, element, sizeof value);
    return value;
}

UINT cTable::getUint(int index) {
    UINT value = 0;
    int type = columntype(index);
    // Codes outside 0 to 7 are plain 32-bit columns and are read here too; an out-of-range column
    // reports typeUint, but currentElement then answers null, giving 0.
    bool numeric = type == cTableColumn::typeUint || type < 0 || type > cTableColumn::typePoint;
    if (const void* element = numeric ? currentElement(index) : nullptr)
        std::memcpy(&value, element, sizeof value);
    return value;
}

cString cTable::getText(int index) {
    const void* element =
        columntype(index) == cTableColumn::typeText ? currentElement(index) : nullptr;
    return element ? cString(static_cast<const char*>(element)) : cString();
}

CObject* cTable::currentObject(int index, int type) const {
    // A matching type means CreateArray made an object array for this column, which makes the cast
    // valid; an out-of-range column reports typeUint and stops here.
    if (columntype(index) != type) return nullptr;
    return static_cast<cObjectArray*>(getArray(index))->object(m_current);
}

Multitude* cTable::getMultitude(int index) {
    return static_cast<Multitude*>(currentObject(index, cTableColumn::typeMultitude));
}

CObject* cTable::getObject(int index) { return currentObject(index, cTableColumn::typeObject); }

cTable* cTable::getTable(int index) {
    return static_cast<cTable*>(currentObject(index, cTableColumn::typeTable));
}

POINT cTable::getPoint(int index) {
    POINT value = {0, 0};
    if (const void* element =
            columntype(index) == cTableColumn::typePoint ? currentElement(index) : nullptr)
        std::memcpy(&value, element, sizeof value);
    return value;
}

// Texts ----------------------------------------------------------------------

cString cTable::cellText(int index, int row) const {
    cArray* values = getArray(index);
    // No element, from a missing column or getAt answering null, gives an empty text before the
    // type is looked at.
    const void* element = values ? values->getAt(row) : nullptr;
    if (!element) return cString();
    cString text;
    switch (columntype(index)) {
    case cTableColumn::typeText:
        return cString(static_cast<const char*>(element));
    case cTableColumn::typeByte:
        text.Format("%d", *static_cast<const BYTE*>(element));
        break;
    case cTableColumn::typeWord: {
        WORD value;
        std::memcpy(&value, element, sizeof value);
        text.Format("%d", value);
        break;
    }
    case cTableColumn::typePoint: {
        POINT value;
        std::memcpy(&value, element, sizeof value);
        text.Format("%d,%d", static_cast<int>(value.x), static_cast<int>(value.y));
        break;
    }
    case cTableColumn::typeTable:
    case cTableColumn::typeMultitude:
    case cTableColumn::typeObject: {
        // Object columns print the pointer value cut to int, an identity rather than the content;
        // a gap prints 0.
        CObject* item = static_cast<cObjectArray*>(values)->object(row);
        text.Format("%d", static_cast<int>(reinterpret_cast<intptr_t>(item)));
        break;
    }
    default: {
        // typeUint lands here and prints as signed: 0xFFFFFFFF shows as "-1".
        int value;
        std::memcpy(&value, element, sizeof value);
        text.Format("%d", value);
        break;
    }
    }
    return text;
}

cString cTable::toText(int index) { return m_current < 0 ? cString() : cellText(index, m_current); }

cString cTable::toText(const char* columnName) { return toText(indexof(columnName)); }

cString cTable::toText(int index, int keyColumn, const char* keyText) {
    int row = 0;
    while (row < m_rows && !cellEquals(keyColumn, row, keyText)) ++row;
    // The scan runs in stored order; when nothing matches, row equals m_rows, makeCurrent fails,
    // the current row stays and the text is empty.
    return makeCurrent(row) ? cellText(index, row) : cString();
}

bool cTable::clone(cTable* other) {
    if (other == this) return true;
    // Emptying comes first, so a null other leaves this table without columns and answers false.
    remove(-1);
    if (!other) return false;
    for (int i = 0; i < other->columns(); ++i)
        addColumn(other->columntype(i), other->name(i), other->descriptor(i),
                  other->getUserdata(i));
    // Each visited row lands at the next row here, whatever column 0 takes.
    int row = 0;
    // The walk moves other's current row and iteration position. Values travel as text: an
    // unsigned 0xFFFFFFFF becomes "-1" and atoi restores the same bits; point, table, row-set and
    // object columns refuse text and stay empty.
    for (other->movefirst(); other->movenext(); ++row)
        for (int i = 0; i < columns(); ++i) setAt(i, row, other->toText(i).GetString());
    return true;
}
