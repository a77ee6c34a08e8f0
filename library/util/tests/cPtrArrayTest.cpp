/*
 * Exercises cPtrArray lookup and swapping, and removal from both ends of cUIntDeque, with
 * GoogleTest. Before every test the fixture fills an array with the addresses of its three ints,
 * so each test starts from the order [0], [1], [2]. Tests take a snapshot with Order before an
 * operation and compare the whole order afterwards. Both types are also checked to be kinds of
 * their MFC bases.
 */
#include "util/cPtrArray.h"
#include "util/cUIntDeque.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class cPtrArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int& value : m_values) m_array.Add(&value);
    }
    // Reads the array back as typed pointers, so two snapshots can be compared with one vector
    // equality.
    std::vector<int*> Order() const {
        std::vector<int*> order;
        for (int i = 0; i < m_array.GetSize(); ++i) order.push_back(static_cast<int*>(m_array[i]));
        return order;
    }

    int m_values[3] = {};
    int m_absent = 0;
    cPtrArray m_array; // &m_values[0], [1], [2]
};

TEST_F(cPtrArrayTest, IndexOfFindsTheFirstOccurrence) {
    // Appending a second copy of &m_values[1] at index 3 creates a duplicate; IndexOf must still
    // answer 1, the first match.
    m_array.Add(&m_values[1]);
    EXPECT_EQ(m_array.IndexOf(&m_values[1]), 1);
    EXPECT_EQ(m_array.IndexOf(&m_absent), -1);
    EXPECT_EQ(m_array.IndexOf(nullptr), -1);
    EXPECT_EQ(cPtrArray().IndexOf(&m_absent), -1);
}

TEST_F(cPtrArrayTest, ExchangeByIndex) {
    struct Case {
        const char* label;
        int i, j;
        bool swapped;
    } cases[] = {
        {"valid", 0, 2, true},     {"same", 1, 1, false},      {"negative", -1, 0, false},
        {"past end", 0, 3, false}, {"both bad", 5, -5, false},
    };
    for (const Case& c : cases) {
        std::vector<int*> before = Order();
        EXPECT_EQ(m_array.Exchange(c.i, c.j), c.swapped) << c.label;
        // The expected order comes from swapping the snapshot only when the exchange should
        // succeed; on refusal, including i equal to j, the array must be untouched.
        if (c.swapped) std::swap(before[c.i], before[c.j]);
        EXPECT_EQ(Order(), before) << c.label;
    }
}

TEST_F(cPtrArrayTest, ExchangeByPointer) {
    struct Case {
        const char* label;
        const void* a;
        const void* b;
        bool swapped;
    } cases[] = {
        {"both present", &m_values[0], &m_values[2], true},
        {"same element", &m_values[1], &m_values[1], false},
        {"first absent", &m_absent, &m_values[0], false},
        {"second absent", &m_values[0], nullptr, false},
    };
    for (const Case& c : cases) {
        std::vector<int*> before = Order();
        EXPECT_EQ(m_array.Exchange(c.a, c.b), c.swapped) << c.label;
        // After a successful swap the two pointers have traded places, so their new indexes still
        // name the same pair of slots in the snapshot.
        if (c.swapped) std::swap(before[m_array.IndexOf(c.a)], before[m_array.IndexOf(c.b)]);
        EXPECT_EQ(Order(), before) << c.label;
    }
    EXPECT_TRUE(m_array.IsKindOf(RUNTIME_CLASS(CPtrArray)));
}

TEST(cUIntDequeTest, TakesFromBothEnds) {
    cUIntDeque deque;
    EXPECT_TRUE(deque.IsEmpty());
    deque.Push(2);
    deque.Push(3);
    // First puts 1 in front of 2 and 3, so the front is 1 and the back is 3: Dequeue takes from
    // the front and Pop from the back.
    deque.First(1);
    EXPECT_FALSE(deque.IsEmpty());
    EXPECT_EQ(deque.GetSize(), 3);
    EXPECT_EQ(deque.Dequeue(), 1u);
    EXPECT_EQ(deque.Pop(), 3u);
    EXPECT_EQ(deque.Pop(), 2u);
    EXPECT_TRUE(deque.IsEmpty());
    // Taking from an empty deque yields 0 instead of failing, and the deque stays empty.
    EXPECT_EQ(deque.Pop(), 0u);
    EXPECT_EQ(deque.Dequeue(), 0u);
    EXPECT_TRUE(deque.IsEmpty());
    EXPECT_TRUE(deque.IsKindOf(RUNTIME_CLASS(CUIntArray)));
}

} // namespace
