/*
 * Tests cTable, a set of typed columns described by text entries of type, name, descriptor and
 * user data: which values each column type takes, how gaps and owned objects behave, how the
 * cursor moves and how a sort order changes what positions show, and how finds and substring
 * searches answer. It also checks the Multitude bit set and MultitudeTable, which joins several
 * sets into one sequence of rows.
 */
#include "tables/Multitude.h"
#include "tables/MultitudeTable.h"
#include "tables/cTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts of a column in the order move visits the rows.
std::vector<std::string> Visit(cTable& table, int column) {
    std::vector<std::string> texts;
    // The first movenext already lands on the first shown row, so each row is read once, in the
    // sort order when there is one.
    for (table.movefirst(); table.movenext();) texts.push_back(table.toText(column).GetString());
    return texts;
}

// A table "people": name (text), city (text), age (unsigned).
class PeopleTable : public ::testing::Test {
protected:
    void SetUp() override {
        // "T,city,town" gives the descriptor town, and "U,age,,7" leaves the descriptor empty and
        // sets the user data to 7, both checked in StructureChanges.
        ASSERT_TRUE(people.addColumn("T,name;T,city,town;U,age,,7"));
        const struct {
            const char* name;
            const char* city;
            UINT age;
        } rows[] = {{"bob", "Oslo", 40},
                    {"Alice", "Bergen", 31},
                    {"carol", "Oslo", 25},
                    {"alice", "Oslo", 52},
                    {"Dave", "Bergen", 31}};
        for (const auto& row : rows) {
            int r = people.add(0, row.name);
            people.setAt(1, r, row.city);
            people.setAt(2, r, row.age);
        }
    }
    cTable people{"people"};
};

TEST(cTableDescriptorTest, EntriesBecomeColumns) {
    struct Case {
        const char* label;
        const char* descriptors;
        std::vector<int> types;
        std::vector<std::string> names;
    };
    // Type codes as read back: T and Text 0, W and Byte 1, U 3, Table and tA 4, M 5, O 6, P 7;
    // "te" still gives text. An unknown letter or a missing name skips the entry.
    const Case cases[] = {
        {"three columns", "T,name;T,descr;U,index", {0, 0, 3}, {"name", "descr", "index"}},
        {"words as type fields",
         "Table,a;Text,b;T,c;W,d;Byte,e",
         {4, 0, 0, 1, 1},
         {"a", "b", "c", "d", "e"}},
        {"either case",
         "t,a;te,b;tA,c;u,d;m,e;o,f;p,g",
         {0, 0, 4, 3, 5, 6, 7},
         {"a", "b", "c", "d", "e", "f", "g"}},
        {"unknown letter skipped", "X,a;T,b;9,c;,d", {0}, {"b"}},
        {"missing name skipped", "T;T,;U,b", {3}, {"b"}},
        {"empty entry ends the list", "T,a;;T,b", {0}, {"a"}},
        {"nothing", "", {}, {}},
        {"null", nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cTable table;
        EXPECT_EQ(table.addColumn(c.descriptors), !c.types.empty());
        ASSERT_EQ(table.columns(), static_cast<int>(c.types.size()));
        for (int i = 0; i < table.columns(); ++i) {
            EXPECT_EQ(table.columntype(i), c.types[i]);
            EXPECT_EQ(table.name(i), c.names[i].c_str());
            EXPECT_EQ(table.descriptor(i), c.names[i].c_str()); // none given: the name
        }
    }
}

TEST(cTableDescriptorTest, DescriptorAndUserData) {
    cTable table("t", "described");
    EXPECT_EQ(table.descriptor(), "described");
    ASSERT_TRUE(table.addColumn("T,name,Name column,12;U,n,,x"));
    EXPECT_EQ(table.descriptor(0), "Name column");
    EXPECT_EQ(table.getUserdata(0), 12u);
    EXPECT_EQ(table.getUserdata(1), 0u);
    EXPECT_EQ(table.indexofDescriptor("Name column"), 0);
    EXPECT_EQ(table.indexofDescriptor("name column"), -1); // exact
    EXPECT_EQ(table.indexof("n"), 1);
    EXPECT_EQ(table.indexof("N"), -1);
    EXPECT_TRUE(table.setUserdata(1, 99));
    EXPECT_EQ(table.getUserdata(1), 99u);
    EXPECT_FALSE(table.setUserdata(5, 1));
    EXPECT_EQ(table.columntype(99), 3);
    EXPECT_EQ(table.columntype(-1), 3);
    // addColumn with a type code returns the new index; the unknown code 42 gives 4-byte elements.
    EXPECT_EQ(table.addColumn(42, "plain", nullptr, 0), 2); // any other type: 32-bit values
    EXPECT_EQ(table.getArray(2)->elementSize(), 4);
    EXPECT_EQ(table.getArray(3), nullptr);
}

TEST(cTableValueTest, ValuesGoOnlyWhereTheirTypeFits) {
    cTable table;
    table.addColumn("T,t;B,b;U,u;M,m;P,p;Table,tab");
    table.addColumn(2, "w", nullptr, 0);
    // add returns the row it used or -1; these three go to row 0 of their columns, so rows() ends
    // at 1, and 300 in the byte column keeps 300 % 256 = 44.
    EXPECT_EQ(table.add(2, "12"), 0);
    EXPECT_EQ(table.add(1, "300"), 0); // kept as a byte
    EXPECT_EQ(table.add(6, "7"), 0);
    EXPECT_EQ(table.add(3, "1"), -1); // a text into a row set
    EXPECT_EQ(table.add(0, 5u), -1);  // a number into a text column
    EXPECT_EQ(table.add(4, POINT{3, -4}), 0);
    EXPECT_EQ(table.add(0, POINT{1, 1}), -1);
    EXPECT_EQ(table.add(9, "x"), -1);
    EXPECT_EQ(table.add(-1, 1u), -1);
    ASSERT_TRUE(table.move(0));
    EXPECT_EQ(table.getUint(2), 12u);
    EXPECT_EQ(table.getByte(1), 300 % 256);
    EXPECT_EQ(table.getWord(6), 7);
    EXPECT_EQ(table.getPoint(4).y, -4);
    // Reads of a column without that row, of a missing column or of a column of another type give
    // empty or zero.
    EXPECT_EQ(table.getText(0), ""); // column 0 has no row 0
    EXPECT_EQ(table.getUint(9), 0u); // no column
    EXPECT_EQ(table.getUint(0), 0u); // not a number column
    EXPECT_EQ(table.toText(4), "3,-4");
    EXPECT_EQ(table.rows(), 1);
}

TEST(cTableValueTest, GapsReadAllOneBits) {
    cTable table;
    table.addColumn("U,u;B,b;T,t;O,o");
    // Writing at row 3 of an empty column fills rows 0 to 2 with all-one bits, read below as
    // 0xFFFFFFFF, 0xFF, an empty text and a null object; toText shows the unsigned gap as -1.
    EXPECT_TRUE(table.setAt(0, 3, 1u));
    EXPECT_TRUE(table.insert(1, 3, 2u));
    EXPECT_TRUE(table.setAt(2, 3, "x"));
    CObject* item = new cTable("owned");
    EXPECT_TRUE(table.setAt(3, 3, item));
    EXPECT_EQ(table.rows(), 4);
    ASSERT_TRUE(table.move(1));
    EXPECT_EQ(table.getUint(0), 0xFFFFFFFF);
    EXPECT_EQ(table.getByte(1), 0xFF);
    EXPECT_EQ(table.getText(2), "");
    EXPECT_EQ(table.getObject(3), nullptr);
    EXPECT_EQ(table.toText(0), "-1");
    ASSERT_TRUE(table.move(3));
    EXPECT_EQ(table.getObject(3), item);
    EXPECT_FALSE(table.setAt(0, -1, 1u));
    EXPECT_FALSE(table.insert(0, -1, "1"));
}

TEST(cTableValueTest, OwnedValuesAreDeletedWithTheTable) {
    cTable table;
    table.addColumn("Table,sub;M,rows");
    cTable* sub = new cTable("sub");
    sub->addColumn("T,a");
    EXPECT_EQ(table.add(0, sub), 0);
    // A table already held is refused, and replacing the set at row 0 deletes the old one.
    EXPECT_EQ(table.add(0, sub), -1); // already owned
    Multitude* set = new Multitude;
    EXPECT_EQ(table.add(1, set), 0);
    EXPECT_TRUE(table.setAt(1, 0, new Multitude)); // the first set is deleted
    ASSERT_TRUE(table.move(0));
    EXPECT_EQ(table.getTable(0), sub);
    EXPECT_EQ(table.find(0, sub), 0);
    EXPECT_EQ(table.find(0, static_cast<const cTable*>(&table)), -1);
    EXPECT_NE(table.getMultitude(1), nullptr);
    EXPECT_EQ(table.getTable(1), nullptr); // wrong column type
}

TEST_F(PeopleTable, InsertShiftsOneColumnAndRowsFollowTheLongest) {
    // insert shifts only column 0, so row 1 now pairs bob with the Bergen of Alice's row.
    EXPECT_TRUE(people.insert(0, 0, "zoe"));
    EXPECT_EQ(people.rows(), 6);
    ASSERT_TRUE(people.move(1));
    EXPECT_EQ(people.getText(0), "bob");
    EXPECT_EQ(people.getText(1), "Bergen"); // the other columns stay
    // Removing through the array leaves rows() at 6 until updaterows takes the longest column
    // again: 5, for city and age.
    people.getArray(0)->remove(5);
    people.getArray(0)->remove(4);
    EXPECT_EQ(people.rows(), 6);
    people.updaterows();
    EXPECT_EQ(people.rows(), 5);
}

TEST_F(PeopleTable, MoveAndIterate) {
    EXPECT_EQ(people.rows(), 5);
    EXPECT_EQ(Visit(people, 0),
              (std::vector<std::string>{"bob", "Alice", "carol", "alice", "Dave"}));
    EXPECT_FALSE(people.move(5));
    EXPECT_FALSE(people.move(-1));
    EXPECT_TRUE(people.movelast());
    // move with a value goes to the first matching row, a text matched ignoring case; a failed
    // move leaves the cursor where it was.
    EXPECT_TRUE(people.move(0, "CAROL"));
    EXPECT_EQ(people.absolutePosition(), 2);
    EXPECT_TRUE(people.move(2, 52u));
    EXPECT_EQ(people.getText(0), "alice");
    EXPECT_FALSE(people.move(2, 99u));
    EXPECT_EQ(people.absolutePosition(), 3); // unchanged
    EXPECT_EQ(people.toText("city"), "Oslo");
    EXPECT_EQ(people.toText("nothing"), "");
    // toText with a key column moves to the first row whose key column matches and returns the
    // column's text; a number column is matched by its text, as "25" finds carol.
    EXPECT_EQ(people.toText(2, 0, "dave"), "31");
    EXPECT_EQ(people.absolutePosition(), 4);
    EXPECT_EQ(people.toText(2, 0, "nobody"), "");
    EXPECT_EQ(people.toText(0, 2, "25"), "carol"); // a number column as the key
    EXPECT_EQ(people.absolutePosition(), 2);
    EXPECT_EQ(people.toText(0, 9, "25"), "");
}

TEST_F(PeopleTable, SortOrdersTextsAndKeepsEqualKeysInStoredOrder) {
    // Case is ignored and equal keys keep stored order, so Alice precedes alice; by city the
    // Bergen rows come first, each group in stored order.
    people.sort(0);
    EXPECT_EQ(Visit(people, 0),
              (std::vector<std::string>{"Alice", "alice", "bob", "carol", "Dave"}));
    people.sort(1);
    EXPECT_EQ(Visit(people, 0),
              (std::vector<std::string>{"Alice", "Dave", "bob", "carol", "alice"}));
    people.sort(2); // not a text column: stored order
    EXPECT_EQ(Visit(people, 0),
              (std::vector<std::string>{"bob", "Alice", "carol", "alice", "Dave"}));
    people.sort(7); // no such column: the order stays
    EXPECT_NE(people.sortOrder(), nullptr);
}

TEST(cTableSortTest, SortedRowsOfTheDocumentedExample) {
    cTable table;
    table.addColumn("T,t");
    for (const char* t : {"b", "A", "c"}) table.add(0, t);
    table.sort(0);
    std::vector<std::string> seen;
    for (int position = 0; position < 3; ++position) {
        ASSERT_TRUE(table.move(position));
        seen.push_back(table.getText(0).GetString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(PeopleTable, RemoveRowKeepsTheOrderInStep) {
    people.sort(0);
    ASSERT_TRUE(people.move(0, "bob"));
    // removerow takes the row out of every column and out of the sort order, which stays in step.
    EXPECT_TRUE(people.removerow());
    EXPECT_EQ(people.rows(), 4);
    EXPECT_EQ(Visit(people, 0), (std::vector<std::string>{"Alice", "alice", "carol", "Dave"}));
    EXPECT_EQ(Visit(people, 1), (std::vector<std::string>{"Bergen", "Oslo", "Oslo", "Bergen"}));
    // Dave is both position 3 and the last stored row; with nothing after it the position becomes
    // -1.
    ASSERT_TRUE(people.move(3)); // "Dave", the last stored row
    EXPECT_TRUE(people.removerow());
    EXPECT_EQ(people.absolutePosition(), -1); // nothing after it
    EXPECT_FALSE(people.removerow());
    EXPECT_EQ(Visit(people, 0), (std::vector<std::string>{"Alice", "alice", "carol"}));
}

TEST_F(PeopleTable, Finds) {
    // The text must match the whole value, ignoring case; the first match is stored row 1, Alice.
    EXPECT_EQ(people.find(0, "ALICE"), 1);
    EXPECT_EQ(people.find(0, "ali"), -1);
    EXPECT_EQ(people.find(2, 31u), 1);
    EXPECT_EQ(people.find(0, 31u), -1);  // only in unsigned columns
    EXPECT_EQ(people.find(2, "31"), -1); // texts only in text columns
    EXPECT_EQ(people.find(9, "x"), -1);
    people.sort(0);
    // Word prefix through the sort order: positions, not rows.
    EXPECT_EQ(people.find(1, "osl", 0), -1);
    EXPECT_EQ(people.find(1, "oslo", 0), 1); // position 1 shows "alice" of Oslo
    EXPECT_TRUE(people.move(1, "bergen", 0));
    EXPECT_EQ(people.getText(0), "Alice");
}

TEST_F(PeopleTable, FindFirstAndNext) {
    // Both conditions must hold, Oslo and 52 only at row 3; a second column of -1 drops the second
    // condition, giving bob at 0.
    EXPECT_EQ(people.findfirst(1, "oslo", 2, "52"), 3);
    EXPECT_EQ(people.absolutePosition(), 3);
    EXPECT_EQ(people.findfirst(1, "OSLO", -1, "ignored"), 0);
    // findnext goes on from the cursor and gives -1 at the end.
    EXPECT_EQ(people.findnext(1, "oslo"), 2);
    EXPECT_EQ(people.findnext(1, "oslo"), 3);
    EXPECT_EQ(people.findnext(1, "oslo"), -1); // no wrapping
    EXPECT_EQ(people.findfirst(1, "Bergen", 0, "dave"), 4);
    EXPECT_EQ(people.findfirst(1, "Bergen", 0, "zed"), -1);
    EXPECT_EQ(people.findfirst(1, "Bergen", 9, "x"), -1);
    // The texts match columns 0, 1, 2 in turn: alice of Oslo is row 3, and Alice, Bergen, 31 is
    // row 1.
    EXPECT_EQ(people.findfirst("alice;oslo"), 3);
    EXPECT_EQ(people.findfirst("ALICE;Bergen;31"), 1);
    EXPECT_EQ(people.absolutePosition(), 1);
    EXPECT_EQ(people.findfirst("alice;Paris"), -1);
    EXPECT_EQ(people.findfirst("a;b;c;d"), -1); // more texts than columns
    EXPECT_EQ(people.findfirst(""), -1);
}

TEST_F(PeopleTable, SubstringSearchesWrap) {
    people.sort(0); // Alice, alice, bob, carol, Dave
    struct Step {
        const char* call; // "first" or "next"
        int column;
        const char* text;
        int position;
    };
    // The text is sought inside values, ignoring case, through the sort order; the next search
    // starts after the last hit and wraps, so carol, the only c, returns each time. In the number
    // column the text must be the whole value: 31 finds Alice and Dave, 3 and x31 nothing.
    const Step steps[] = {
        {"first", 0, "al", 0}, {"next", 0, "al", 1},    {"next", 0, "al", 0}, // wraps
        {"next", 0, "AL", 1},  {"next", 0, "c", 3},     {"next", 0, "c", 3},  // one hit
        {"first", 0, "", -1},  {"next", 0, "zz", -1},   {"next", 0, "zz", -1},
        {"first", 2, "31", 0}, {"next", 2, "31", 4},    {"next", 2, "31", 0}, // Alice and Dave
        {"first", 2, "3", -1}, {"first", 2, "x31", -1}, {"first", 9, "a", -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.call) + " " + step.text);
        int found = std::string(step.call) == "first"
                        ? people.findsubstring(step.column, step.text)
                        : people.findnextsubstring(step.column, step.text);
        EXPECT_EQ(found, step.position);
    }
}

TEST_F(PeopleTable, StructureChanges) {
    cTable copy;
    // clone copies columns, descriptors, user data and rows; a null source returns false and
    // leaves the copy without columns, and a table cloned from itself stays as it was.
    EXPECT_TRUE(copy.clone(&people));
    EXPECT_EQ(copy.columns(), 3);
    EXPECT_EQ(copy.rows(), 5);
    EXPECT_EQ(copy.descriptor(1), "town");
    EXPECT_EQ(copy.getUserdata(2), 7u);
    EXPECT_EQ(Visit(copy, 2), Visit(people, 2));
    EXPECT_FALSE(copy.clone(nullptr));
    EXPECT_EQ(copy.columns(), 0);
    EXPECT_TRUE(people.clone(&people)); // itself: unchanged
    EXPECT_EQ(people.rows(), 5);

    people.addColumn("T,empty");
    people.removeempty();
    EXPECT_EQ(people.columns(), 3);
    people.remove(0);
    EXPECT_EQ(people.name(0), "city");
    // An index out of range removes nothing, while -1 below removes every column.
    people.remove(17);
    EXPECT_EQ(people.columns(), 2);
    people.clear();
    EXPECT_EQ(people.rows(), 0);
    EXPECT_EQ(people.columns(), 2);
    EXPECT_FALSE(people.move(0));
    EXPECT_EQ(people.toText(0), "");
    EXPECT_FALSE(people.Export("file", "csv"));
    people.remove(-1);
    EXPECT_EQ(people.columns(), 0);
    EXPECT_EQ(people.name(), "");
}

TEST(cTableCloneTest, ColumnZeroThatTakesNoTextKeepsTheRows) {
    // Column 0 holds one point while the text column has two rows; the copy keeps both rows, and
    // its point column comes out empty.
    cTable source;
    source.addColumn("P,where;T,label");
    source.add(0, POINT{1, 2});
    source.setAt(1, 0, "first");
    source.setAt(1, 1, "second");
    cTable copy;
    ASSERT_TRUE(copy.clone(&source));
    EXPECT_EQ(copy.rows(), 2);
    EXPECT_EQ(Visit(copy, 1), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(copy.getArray(0)->count(), 0);
}

TEST(MultitudeTest, BitsCountAndIterate) {
    Multitude set;
    // 20 bits take 3 bytes, rows 0 to 23; setbit outside that range changes nothing, leaving 5
    // bits set.
    set.set(20); // 3 bytes
    EXPECT_EQ(set.length(), 3);
    for (int row : {0, 7, 8, 19, 23, 24, -1}) set.setbit(row); // 24 and -1 lie outside
    EXPECT_EQ(set.getCount(), 5);
    std::vector<int> rows;
    for (int row = set.first(); row != -1; row = set.next()) rows.push_back(row);
    EXPECT_EQ(rows, (std::vector<int>{0, 7, 8, 19, 23}));
    EXPECT_EQ(set.next(), -1);
    // realrow(n) gives the row of the nth set bit counted from 0: 0, 7, 8, 19, so 3 gives 19.
    EXPECT_EQ(set.realrow(3), 19);
    EXPECT_EQ(set.realrow(1), 7); // backwards after a remembered answer
    EXPECT_EQ(set.realrow(4), 23);
    EXPECT_EQ(set.realrow(5), -1);
    EXPECT_EQ(set.realrow(-1), -1);
    const BYTE more[] = {0x81};
    // The added byte holds rows 24 to 31; 0x81 sets its lowest and highest bits, rows 24 and 31,
    // so set bit 6 is row 31.
    set.add(more, 1);
    EXPECT_EQ(set.realrow(6), 31);
    Multitude copy(set.bytes(), set.length());
    EXPECT_EQ(copy.getCount(), 7);
    copy.reset();
    EXPECT_EQ(copy.getCount(), 0);
    EXPECT_EQ(copy.first(), -1);
    copy.set(nullptr, 4);
    EXPECT_EQ(copy.length(), 0);
}

TEST(MultitudeTableTest, JoinsRowSetsIntoOneSequence) {
    // Bits count from the lowest of each byte: 0x82 in the second byte is bits 1 and 7 there, rows
    // 9 and 15.
    const BYTE first[] = {0x05};        // rows 0 and 2
    const BYTE second[] = {0x00, 0x82}; // rows 9 and 15
    const BYTE third[] = {0x10};        // row 4
    MultitudeTable joined;
    EXPECT_EQ(joined.add(new Multitude(first, 1)), 0);
    EXPECT_EQ(joined.add(new Multitude(second, 2)), 1);
    EXPECT_EQ(joined.add(new Multitude(third, 1)), 2);
    EXPECT_EQ(joined.add(static_cast<Multitude*>(nullptr)), -1);
    // rows() counts the rows of all sets and totalrows() the sets; move walks the sets in the
    // order added, and getRealIndex gives the row within its own set.
    EXPECT_EQ(joined.rows(), 5);
    EXPECT_EQ(joined.totalrows(), 3);
    std::vector<int> real;
    for (int n = 0; joined.move(n); ++n) real.push_back(joined.getRealIndex());
    EXPECT_EQ(real, (std::vector<int>{0, 2, 9, 15, 4}));
    EXPECT_EQ(joined.indexof("mult"), 0);
    EXPECT_EQ(joined.indexof("count"), 1);
    EXPECT_FALSE(joined.move(5));
    EXPECT_FALSE(joined.move(-1));
}

} // namespace
