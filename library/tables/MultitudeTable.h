// Several row sets joined into one sequence of rows: position n runs through
// the rows of the first set, then of the second, and so on. Column "mult"
// holds the sets (owned), column "count" how many rows each selects.
//
//   MultitudeTable joined;
//   joined.add(firstSet);       // the table owns the set now
//   joined.add(secondSet);
//   for (int n = 0; joined.move(n); ++n) use(joined.getRealIndex());
#pragma once

#include "tables/cTable.h"

class VELMAR_API MultitudeTable : public cTable {
    DECLARE_DYNAMIC(MultitudeTable)
public:
    MultitudeTable();

    using cTable::add;
    // Appends a set; its index, or -1 (the caller keeps a set not taken).
    int add(Multitude* set);
    // Rows of all sets together.
    int rows() const override;
    // Makes set row of position n current and finds its real row; false
    // past the total.
    bool move(int position) override;
    using cTable::move;
    // The real row of the current position, -1 when none.
    int getRealIndex() const { return m_realRow; }

private:
    int m_realRow = -1; // the row the current position stands for
};
