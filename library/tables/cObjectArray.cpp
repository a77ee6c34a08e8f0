/*
 * Gives cArray pointer elements ownership: Stored turns an element's bytes into an object pointer,
 * holds scans for duplicates before insert or setAt, and remove, setAt, reset and the destructor
 * delete what leaves the array.
 */
#include "tables/cObjectArray.h"

#include "tables/Multitude.h"
#include "tables/cTable.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(cObjectArray, cArray)
IMPLEMENT_DYNAMIC(cTableArray, cObjectArray)
IMPLEMENT_DYNAMIC(cMultitudeArray, cObjectArray)

cObjectArray::cObjectArray() : cArray(sizeof(CObject*)) {}

cObjectArray::~cObjectArray() { deleteAll(); }

CObject* cObjectArray::Stored(const void* element) {
    if (!element) return nullptr;
    CObject* item;
    std::memcpy(&item, element, sizeof item);
    // A gap element reads as -1 and is reported as no object, so it is never deleted.
    return reinterpret_cast<intptr_t>(item) == -1 ? nullptr : item;
}

CObject* cObjectArray::object(int index) const { return Stored(getAt(index)); }

bool cObjectArray::holds(const CObject* item) const {
    for (int i = 0; i < count(); ++i)
        if (object(i) == item) return true;
    return false;
}

void cObjectArray::deleteAll() {
    for (int i = 0; i < count(); ++i) delete object(i);
}

void cObjectArray::reset() {
    deleteAll();
    cArray::reset();
}

int cObjectArray::insert(const void* element, int index) {
    CObject* item = Stored(element);
    if (item && holds(item)) return -1;
    return cArray::insert(element, index);
}

void cObjectArray::remove(int index) {
    // The object is fetched before cArray::remove shifts the elements, and it is deleted only
    // after it is out of the array.
    CObject* item = object(index);
    cArray::remove(index);
    delete item;
}

int cObjectArray::setAt(const void* element, int index) {
    CObject* item = Stored(element);
    CObject* old = object(index);
    if (item && item != old && holds(item)) return -1;
    int result = cArray::setAt(element, index);
    // The old object is deleted only once the base store succeeded, and not when the same pointer
    // is stored again.
    if (result >= 0 && old != item) delete old;
    return result;
}

cTable* cTableArray::table(int index) const { return static_cast<cTable*>(object(index)); }

Multitude* cMultitudeArray::multitude(int index) const {
    return static_cast<Multitude*>(object(index));
}
