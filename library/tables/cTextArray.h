// An array of texts: each element is the 4-byte offset of its text in one
// pool that holds every text with its terminating zero (-1: no text). Texts
// compare through the collation (util/Collation.h). Removing a text gives its bytes back to the
// pool and moves the offsets behind it, so the pool holds live texts only.
//
//   cTextArray names;
//   names.insertfind("b"); names.insertfind("A"); // kept sorted: "A", "b"
//   const char* first = static_cast<const char*>(names.getAt(0));
//
// Here an element handed in or out is the text itself; a null text stores
// an element without text, which getAt answers with null. The pool starts
// at 256 zero bytes and grows by the array rule; a pool that would pass
// 2 GB refuses the text.
#pragma once

#include "tables/cArray.h"

class VELMAR_API cTextArray : public cArray {
    DECLARE_DYNAMIC(cTextArray)
public:
    cTextArray();
    ~cTextArray() override;

    void reset() override;
    // Binary search over texts assumed sorted: the index of the first equal
    // text, or the index where key would be inserted.
    int find(const void* key) const override;
    // Inserts key after any equal texts, so equal keys keep the order in
    // which they came; returns the index, or -1 when refused.
    int insertfind(const char* key);
    int insert(const void* text, int index) override;
    void remove(int index) override;
    // Replaces the text at index (removes it, inserts the new one there).
    int setAt(const void* text, int index) override;
    void* getAt(int index) const override;

    int poolUsed() const { return m_used; } // bytes of the pool in use

protected:
    bool matches(int index, const void* key, Match how, int n, char end) const override;

private:
    int offsetAt(int index) const; // -1 for no text or out of range
    const char* textAt(int index) const;
    int upperBound(const char* key) const;
    int store(const char* text); // the new text's offset, -1 when refused
    void allocatePool();

    char* m_pool = nullptr; // every text with its zero; null when storage failed
    int m_used = 0;         // bytes in use
    int m_poolSize = 0;     // bytes allocated
};
