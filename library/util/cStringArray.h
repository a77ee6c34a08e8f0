// String arrays: the framework CStringArray with splitting, search, joining,
// line loading and a quicksort that moves elements only through the virtual
// Exchange, so that a derived array can keep data of its own in step.
// cStringArrayTagged is such an array: it carries one unsigned tag per string.
#pragma once

#include "framework/CArray.h"
#include "framework/CFile.h"

class VELMAR_API cStringArray : public CStringArray {
    DECLARE_DYNAMIC(cStringArray)
public:
    // Negative, zero or positive as a is below, equal to or above b.
    using Comparison = int (*)(const char* a, const char* b);

    cStringArray() = default;
    cStringArray(const char* text, const char* separators, bool keepEmpty);

    // Empties the array and appends the pieces of text between separator
    // characters. Empty pieces are kept only with keepEmpty, and a separator
    // at the very end never adds one. Returns the new count.
    int SplitString(const char* text, const char* separators, bool keepEmpty);
    // Index of the first equal string, or -1. Without caseSensitive only
    // ASCII letters fold.
    int Find(const char* text, bool caseSensitive) const;
    // The index of an equal string, or of text appended.
    int AddIfNoMatch(const char* text, bool caseSensitive);
    CString AsString(const char* separator) const;
    void RemoveEmptyStrings();
    void GrowTo(int count); // appends empty strings up to count

    // Swaps two strings; ignored when i equals j or either is out of range.
    virtual void Exchange(int i, int j);
    // Quicksort, not stable; the comparison receives (element, pivot).
    void SortItems(Comparison compare);

    // Empties the array and appends each line of the file from its current
    // position. A line ends at CR, LF, CR LF or LF CR; the text ends at the
    // first NUL. True when at least one line was read.
    bool LoadFromFile(CFile& file);
    // As above with the named file; true whenever the file could be opened.
    bool LoadFromFile(const char* fileName);

protected:
    // One order for the quicksort: it copies the pivot element, then
    // compares elements with that copy.
    class PivotOrder {
    public:
        virtual ~PivotOrder() = default;
        virtual void TakePivot(int index) = 0;
        virtual int CompareWithPivot(int index) const = 0;
    };
    void SortAll(PivotOrder& order);

private:
    class TextOrder;
    void QuickSort(PivotOrder& order, int lo, int hi);
};

// A string array with a parallel array of tags: tag i belongs to string i
// through every insertion, removal, exchange and sort done through this class.
// A tag means nothing to the array and owns nothing. Assignment and copying
// take the strings only; the copy's tags are 0, so two arrays never share
// tags that stand for owned objects.
class VELMAR_API cStringArrayTagged : public cStringArray {
    DECLARE_DYNAMIC(cStringArrayTagged)
public:
    using TagComparison = int (*)(const char* a, UINT tagA, const char* b, UINT tagB);

    cStringArrayTagged() = default;
    cStringArrayTagged(const cStringArrayTagged& other);
    cStringArrayTagged& operator=(const cStringArrayTagged& other);
    cStringArrayTagged& operator=(const cStringArray& other);

    // Strings with their tags.
    int Add(const CString& text, UINT tag = 0);
    // -1 appends; any other index is clamped to 0 .. count. Returns where the
    // pair went.
    int InsertAt(int index, const CString& text, UINT tag = 0);
    void RemoveAt(int index); // out of range is ignored
    void RemoveAll();
    void SetSize(int count); // new strings get tag 0

    // Tags. Out of range, TagAt gives a shared scratch tag set to 0 that
    // belongs to no string, GetTagAt gives 0 and SetTagAt does nothing.
    UINT& TagAt(int index);
    UINT GetTagAt(int index) const;
    void SetTagAt(int index, UINT tag);
    UINT& operator()(int index) { return TagAt(index); }
    UINT operator()(int index) const { return GetTagAt(index); }

    // The string operations of cStringArray, keeping the tags aligned;
    // strings they add get tag 0.
    int SplitString(const char* text, const char* separators, bool keepEmpty);
    int AddIfNoMatch(const char* text, bool caseSensitive);
    void RemoveEmptyStrings();
    void GrowTo(int count);
    bool LoadFromFile(CFile& file);
    bool LoadFromFile(const char* fileName);

    void Exchange(int i, int j) override; // moves the tags with the strings
    void SortItemsWithTag(TagComparison compare);

private:
    class TagOrder;
    void ResetTags();     // all tags 0
    void MatchTagCount(); // tags for appended strings

    CUIntArray m_tags; // tag i belongs to string i
};
