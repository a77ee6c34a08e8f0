// Growable arrays of fixed-size elements kept in one block of bytes, the
// value stores of table columns. Bytes that growth adds read 0xFF, so an
// element that was never written reads as all one bits: -1 for 32-bit
// elements, "nothing" for texts and objects.
//
//   cUintArray ids;
//   UINT id = 7;
//   ids.add(&id);       // index 0
//   ids.insert(&id, 5); // count 6; elements 1 to 4 read 0xFFFFFFFF
//
// Elements are handed in and out as pointers to their bytes (cTextArray: to
// the text itself). A negative index changes nothing and getAt answers null
// outside the elements. A block that cannot be had (no memory, or more than
// the 2 GB that int sizes describe) leaves the array without storage: writes
// are then refused and reads find nothing until reset.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"

#include <cstddef>
#include <cstdint>

class cUintArray;

class VELMAR_API cArray : public CObject {
    DECLARE_DYNAMIC(cArray)
public:
    cArray();
    ~cArray() override;
    cArray(const cArray&) = delete;
    cArray& operator=(const cArray&) = delete;

    // Empties the array into a new 16-byte block of 0xFF bytes.
    virtual void reset();
    // Appends; returns the new element's index, or -1 when refused.
    virtual int add(const void* element);
    // Index of the first element equal to key, or -1.
    virtual int find(const void* key) const;
    // Searches walk from start to the end. The first form compares whole
    // elements and answers an index. The prefix forms test, at position k,
    // the element that order lists at k (k itself without an order or past
    // its end) and answer the position; n and end concern texts, other
    // arrays compare whole elements. -1 when nothing matches.
    virtual int search(const void* key, int start) const;
    virtual int search(const void* key, int n, int start, const cUintArray* order) const;
    virtual int search(const void* key, int n, char end, int start, const cUintArray* order) const;
    // Subtracts amount from every element above value; only unsigned arrays.
    virtual void sub(UINT value, UINT amount);
    // Inserts at index; past the end the gap reads all one bits. Returns the
    // new count, or -1 when refused (negative index, no storage).
    virtual int insert(const void* element, int index);
    // Removes the element at index; out of range does nothing.
    virtual void remove(int index);
    // Overwrites an element below the count, otherwise inserts at index.
    // Returns the count, or -1 when refused.
    virtual int setAt(const void* element, int index);
    // The element's bytes, or null outside the elements.
    virtual void* getAt(int index) const;

    int count() const { return m_count; }
    int elementSize() const { return m_elementSize; }

    // The block size that holds needed bytes, grown from current by the
    // doubling rule (at least floor); 0 when it would pass the int range.
    static int GrownSize(int current, int64_t needed, int floor);

protected:
    explicit cArray(int elementSize);

    enum class Match { Whole, Prefix, WordPrefix };
    // Whether the element at index matches key; here byte for byte.
    virtual bool matches(int index, const void* key, Match how, int n, char end) const;
    // The element's bytes without a range check.
    BYTE* element(int index) const { return m_block + static_cast<size_t>(index) * m_elementSize; }

private:
    bool reserve(int64_t bytes);
    void allocate(int size);
    int walk(const void* key, Match how, int n, char end, int start, const cUintArray* order) const;

    BYTE* m_block = nullptr; // the elements; null when storage failed
    int m_size = 0;          // the block's size in bytes
    int m_count = 0;         // elements in use
    int m_elementSize;       // bytes per element
};

class VELMAR_API cByteArray : public cArray {
    DECLARE_DYNAMIC(cByteArray)
public:
    cByteArray();
};

class VELMAR_API cWordArray : public cArray {
    DECLARE_DYNAMIC(cWordArray)
public:
    cWordArray();
};

class VELMAR_API cUintArray : public cArray {
    DECLARE_DYNAMIC(cUintArray)
public:
    cUintArray();
    void sub(UINT value, UINT amount) override;
    // The element at index; 0xFFFFFFFF outside the elements.
    UINT value(int index) const;
};

// Elements are POINTs (x, then y).
class VELMAR_API cPointArray : public cArray {
    DECLARE_DYNAMIC(cPointArray)
public:
    cPointArray();
};
