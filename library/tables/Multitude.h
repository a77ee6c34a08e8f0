// A set of rows as bits: bit k of byte j (least significant first) stands for
// row 8 * j + k. Row sets select rows of a table; MultitudeTable joins them.
//
//   Multitude chosen;
//   chosen.set(100);   // rows 0 to 103 available, none set
//   chosen.setbit(3); chosen.setbit(42);
//   for (int row = chosen.first(); row != -1; row = chosen.next()) ...
//
// Rows outside the set's bytes are never set and setbit ignores them. A
// block that cannot be allocated leaves the set empty.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"

class VELMAR_API Multitude : public CObject {
    DECLARE_DYNAMIC(Multitude)
public:
    Multitude() = default;
    Multitude(const BYTE* bytes, int length);
    ~Multitude() override;
    Multitude(const Multitude&) = delete;
    Multitude& operator=(const Multitude&) = delete;

    // Copies length bytes (none for a null block or a length below 1).
    void set(const BYTE* bytes, int length);
    // A cleared set of rowCount / 8 + 1 bytes.
    void set(int rowCount);
    // Appends length bytes.
    void add(const BYTE* bytes, int length);
    // Frees the bytes.
    void reset();

    void setbit(int row);
    bool isSet(int row) const;
    int getCount() const; // rows set
    // Iteration: first restarts and gives the first row set; next gives the
    // following one; -1 at the end.
    int first();
    int next();
    // The row of the set bit with ordinal n (0 is the first), or -1.
    int realrow(int n);

    int length() const { return m_length; }
    const BYTE* bytes() const { return m_bytes; }

private:
    int nextFrom(int row) const; // the first row set at or after row, or -1
    void forgetRealrow();

    BYTE* m_bytes = nullptr; // the bits
    int m_length = 0;        // bytes in m_bytes
    int m_position = 0;      // where next goes on looking
    int m_lastOrdinal = -1;  // the last realrow question that found a row ...
    int m_lastRow = -1;      // ... and its answer, where the next one starts
};
