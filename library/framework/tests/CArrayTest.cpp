/*
 * Checks the framework's dynamic arrays of strings, unsigned integers and pointers: the indexes
 * Add returns, insertion and removal whose out-of-range arguments are clamped or ignored,
 * resizing, out-of-range reads and writes that leave the elements alone, in-place writes through
 * references, FreeExtra and copies that share no elements. Each edit case starts from a fresh
 * three-element array built by Letters, and results are compared as the text Joined produces.
 */
#include "framework/CArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts a "|" after every element, so an empty element shows as "||" and an empty array as "":
// {"a",""} gives "a||".
std::string Joined(const CStringArray& array) {
    std::string text;
    for (int i = 0; i < array.GetSize(); ++i) text += std::string(array.GetAt(i)) + "|";
    return text;
}

// One element per character, so "abc" gives the three elements "a", "b" and "c".
CStringArray Letters(const char* letters) {
    CStringArray array;
    for (; *letters; ++letters) array.Add(CString(*letters));
    return array;
}

TEST(CArrayTest, AddReturnsIndexesInOrder) {
    CStringArray array;
    EXPECT_EQ(array.Add("zero"), 0);
    EXPECT_EQ(array.Add("one"), 1);
    EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetUpperBound(), 1);
    EXPECT_EQ(Joined(array), "zero|one|");
}

TEST(CArrayTest, InsertAtAndRemoveAtCases) {
    struct Case {
        const char* label;
        void (*edit)(CStringArray&);
        const char* expected;
    } cases[] = {
        {"insert front", [](CStringArray& a) { a.InsertAt(0, "x"); }, "x|a|b|c|"},
        {"insert middle twice", [](CStringArray& a) { a.InsertAt(1, "x", 2); }, "a|x|x|b|c|"},
        {"insert at end", [](CStringArray& a) { a.InsertAt(3, "x"); }, "a|b|c|x|"},
        {"insert past end appends", [](CStringArray& a) { a.InsertAt(99, "x"); }, "a|b|c|x|"},
        {"insert negative ignored", [](CStringArray& a) { a.InsertAt(-1, "x"); }, "a|b|c|"},
        {"insert zero count ignored", [](CStringArray& a) { a.InsertAt(1, "x", 0); }, "a|b|c|"},
        {"remove one", [](CStringArray& a) { a.RemoveAt(1); }, "a|c|"},
        {"remove count clamped", [](CStringArray& a) { a.RemoveAt(1, 99); }, "a|"},
        {"remove out of range", [](CStringArray& a) { a.RemoveAt(3); }, "a|b|c|"},
        {"remove negative", [](CStringArray& a) { a.RemoveAt(-1); }, "a|b|c|"},
        {"remove zero count", [](CStringArray& a) { a.RemoveAt(0, 0); }, "a|b|c|"},
        {"remove all", [](CStringArray& a) { a.RemoveAll(); }, ""},
        {"grow", [](CStringArray& a) { a.SetSize(5); }, "a|b|c|||"},
        {"shrink", [](CStringArray& a) { a.SetSize(1); }, "a|"},
        {"negative size empties", [](CStringArray& a) { a.SetSize(-3); }, ""},
    };
    // A fresh "abc" array for each case keeps the cases from affecting each other; the label names
    // the failing case.
    for (const Case& c : cases) {
        CStringArray array = Letters("abc");
        c.edit(array);
        EXPECT_EQ(Joined(array), c.expected) << c.label;
    }
}

TEST(CArrayTest, OutOfRangeAccessTouchesNoElement) {
    CStringArray array = Letters("ab");
    EXPECT_STREQ(array.GetAt(2), "");
    EXPECT_STREQ(array.GetAt(-1), "");
    array.SetAt(2, "x");
    array.SetAt(-1, "x");
    // Writes through an invalid index land outside the array, so the Joined check below still sees
    // only "a|b|".
    array.ElementAt(5) = "scratch";
    array[-2] = "scratch";
    EXPECT_STREQ(array.ElementAt(7), ""); // the scratch element is reset each time
    EXPECT_EQ(Joined(array), "a|b|");
}

TEST(CArrayTest, ElementAtAndIndexWriteInPlace) {
    CStringArray array = Letters("ab");
    array.ElementAt(0) += "1";
    array[1] = "B";
    array.SetAt(0, array[0] + "2");
    EXPECT_EQ(Joined(array), "a12|B|");
    const CStringArray& constant = array;
    EXPECT_STREQ(constant[1], "B");
}

TEST(CArrayTest, FreeExtraKeepsTheElements) {
    CUIntArray numbers;
    for (UINT i = 0; i < 100; ++i) numbers.Add(i * 3);
    // Removes the values 30 to 267, leaving 0 to 27 at indexes 0 to 9 and 270 to 297 at 10 to 19;
    // that is why index 9 holds 27 and index 10 holds 270.
    numbers.RemoveAt(10, 80);
    numbers.FreeExtra();
    ASSERT_EQ(numbers.GetSize(), 20);
    EXPECT_EQ(numbers[9], 27u);
    EXPECT_EQ(numbers[10], 270u);
    // Index 20 is one past the end after the removal, so GetAt answers 0.
    EXPECT_EQ(numbers.GetAt(20), 0u);
}

TEST(CArrayTest, PointerArrayHoldsPointersAndNullOutOfRange) {
    int first = 1, second = 2;
    CPtrArray pointers;
    pointers.Add(&first);
    // Inserting at 0 shifts the existing pointer to index 1.
    pointers.InsertAt(0, &second);
    EXPECT_EQ(pointers[0], &second);
    EXPECT_EQ(pointers[1], &first);
    EXPECT_EQ(pointers.GetAt(2), nullptr);
}

TEST(CArrayTest, CopiedStringArrayIsIndependent) {
    CStringArray original = Letters("ab");
    CStringArray copy = original;
    // Writing the copy's first element must not reach the original.
    copy.ElementAt(0) = "changed";
    EXPECT_EQ(Joined(original), "a|b|");
    EXPECT_EQ(Joined(copy), "changed|b|");
}

} // namespace
