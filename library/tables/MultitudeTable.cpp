/*
 * Joins row sets into one run of positions. add stores each set and its row count taken at that
 * moment. rows sums those counts, and move splits a position into a set index and an ordinal
 * inside that set, which the set's realrow turns into a real row.
 */
#include "tables/MultitudeTable.h"

#include "tables/Multitude.h"

IMPLEMENT_DYNAMIC(MultitudeTable, cTable)

namespace {
constexpr int kSets = 0;   // "mult"
constexpr int kCounts = 1; // "count"
} // namespace

MultitudeTable::MultitudeTable() {
    addColumn(cTableColumn::typeMultitude, "mult", nullptr, 0);
    addColumn(cTableColumn::typeUint, "count", nullptr, 0);
}

int MultitudeTable::add(Multitude* set) {
    if (!set) return -1;
    // The count is read before the set goes into the table and is not updated later.
    UINT count = static_cast<UINT>(set->getCount());
    int index = cTable::add(kSets, set);
    if (index >= 0) setAt(kCounts, index, count);
    return index;
}

int MultitudeTable::rows() const {
    const cUintArray* counts = static_cast<const cUintArray*>(getArray(kCounts));
    long long total = 0;
    for (int i = 0; counts && i < counts->count(); ++i) total += counts->value(i);
    // Summed in 64 bits and clamped so that many large sets cannot overflow the int result.
    return total > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(total);
}

bool MultitudeTable::move(int position) {
    const cUintArray* counts = static_cast<const cUintArray*>(getArray(kCounts));
    if (position < 0 || !counts) return false;
    long long rest = position;
    for (int i = 0; i < counts->count(); ++i) {
        UINT count = counts->value(i);
        // Counts 3 and 5, position 4: rest 4 is not below 3, so rest becomes 1, which is below 5,
        // giving set 1, ordinal 1.
        if (rest < count) {
            cTable::move(i);
            // realrow is asked for the ordinal within this set, not for the joined position.
            m_realRow = getMultitude(kSets)->realrow(static_cast<int>(rest));
            return true;
        }
        rest -= count;
    }
    return false;
}
