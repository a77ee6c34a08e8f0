// Arrays that own the objects they point to: an object is deleted when its
// element is removed or replaced, when the array is reset and when the array
// is destroyed. An element is the object's pointer; a pointer of -1 (a gap)
// or null stands for no object. An object may be stored only once: storing a
// pointer that the array already holds is refused, so nothing is deleted
// twice.
//
//   cTableArray tables;
//   cTable* table = new cTable("parts");
//   tables.add(&table); // the array owns it now
//
// cTableArray holds tables, cMultitudeArray row sets, cObjectArray any
// framework object.
#pragma once

#include "tables/cArray.h"

class cTable;
class Multitude;

class VELMAR_API cObjectArray : public cArray {
    DECLARE_DYNAMIC(cObjectArray)
public:
    cObjectArray();
    ~cObjectArray() override;

    void reset() override;
    // Refused (-1) when the pointer is already stored.
    int insert(const void* element, int index) override;
    void remove(int index) override;
    // Deletes the object it replaces, unless it is the same one.
    int setAt(const void* element, int index) override;

    // The object at index; null for no object or out of range.
    CObject* object(int index) const;

private:
    static CObject* Stored(const void* element);
    bool holds(const CObject* item) const;
    void deleteAll();
};

class VELMAR_API cTableArray : public cObjectArray {
    DECLARE_DYNAMIC(cTableArray)
public:
    cTable* table(int index) const;
};

class VELMAR_API cMultitudeArray : public cObjectArray {
    DECLARE_DYNAMIC(cMultitudeArray)
public:
    Multitude* multitude(int index) const;
};
