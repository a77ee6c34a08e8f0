#include "util/Lzari.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace lzari {
namespace {

constexpr int kRingSize = 4096; // history window
constexpr int kRingMask = kRingSize - 1;
constexpr int kLookAhead = 60;                 // longest match
constexpr int kMinMatch = 3;                   // shorter matches are coded as literal bytes
constexpr int kStart = kRingSize - kLookAhead; // ring position of the first input byte
constexpr int kFirstLengthSymbol = 256;        // symbols 256.. are match lengths 3..
constexpr int kSymbolCount = kFirstLengthSymbol + kLookAhead - kMinMatch + 1; // 314
constexpr int kLengthBias = kFirstLengthSymbol - kMinMatch;                   // 253

// The coder's 17-bit interval and its quarter marks.
constexpr uint32_t kQuarter = 0x8000;
constexpr uint32_t kHalf = 0x10000;
constexpr uint32_t kWhole = 0x20000;
constexpr uint32_t kMaxTotal = 0x7FFF; // the symbol model halves its counts here

// The decoder reads 17 bits ahead of the coder, and the coder's flush stores
// at least 2 bits beyond the ones it settled: a valid stream is read at most 15
// bits (2 refills of 8) past its last byte. Reading further means the stream or
// its stated length is damaged.
constexpr uint32_t kSlackBits = 16;

// The fixed position model: cumulative counts falling from [0] to [4096] = 0,
// code k occupying [cum[k + 1], cum[k]); near positions are the likelier ones.
constexpr std::array<uint16_t, kRingSize + 1> MakePositionCum() {
    std::array<uint16_t, kRingSize + 1> cum{};
    for (int i = kRingSize; i >= 1; --i)
        cum[i - 1] = static_cast<uint16_t>(cum[i] + 10000 / (i + 200));
    return cum;
}

constexpr std::array<uint16_t, kRingSize + 1> kPositionCum = MakePositionCum();

// For the decoder: targets grouped by 8; for each group, the first i whose count
// is not above the group's largest target. Codes are at least 2 counts wide, so
// the i for any target of the group is at most 4 steps further.
constexpr int kTargetGroupShift = 3;
constexpr int kTargetGroups = (kPositionCum[0] >> kTargetGroupShift) + 1;

constexpr std::array<uint16_t, kTargetGroups> MakePositionSearchStart() {
    std::array<uint16_t, kTargetGroups> start{};
    int i = kRingSize;
    for (int group = 0; group < kTargetGroups; ++group) {
        int largest = ((group + 1) << kTargetGroupShift) - 1;
        while (i > 1 && kPositionCum[i - 1] <= largest) --i;
        start[group] = static_cast<uint16_t>(i);
    }
    return start;
}

constexpr std::array<uint16_t, kTargetGroups> kPositionSearchStart = MakePositionSearchStart();

// The coder's interval [low, high) of 17-bit numbers, shared by both directions.
// After narrowing, the format doubles it step by step: while low and high - 1
// agree in the top bit, that bit is settled and shifted out; then, while
// low = 01... and high - 1 = 10..., the second bit is dropped and becomes a
// pending bit. No settling step can follow a pending one, so both kinds are
// counted with bit operations and taken in two shifts instead of a loop.
struct Interval {
    static constexpr uint32_t kMask = kWhole - 1;

    uint32_t low = 0;
    uint32_t high = kWhole;

    // Narrows to [bottom, top) out of total; both bounds come from the old low.
    void Narrow(uint32_t top, uint32_t bottom, uint32_t total) {
        uint32_t range = high - low;
        high = low + range * top / total;
        low = low + range * bottom / total;
    }

    // The number of leading bits shared by low and high - 1 (at most 17).
    int SettledBits() const { return std::countl_zero(low ^ (high - 1)) - 15; }

    void DropSettled(int count) {
        low = low << count & kMask;
        high = (((high - 1) << count | Ones(count)) & kMask) + 1;
    }

    // After DropSettled: low's top bit is 0 and high - 1's is 1. The number of
    // second bits that are 1 in low and 0 in high - 1.
    int PendingBits() const {
        return std::min(std::countl_one(low << 16), std::countl_zero((high - 1) << 16 | 0xFFFF));
    }

    // Drops count bits below the top bit of both bounds.
    void DropPending(int count) {
        low = low << count & (kHalf - 1);
        high = (kHalf | ((high - 1) << count & (kHalf - 1)) | Ones(count)) + 1;
    }

    static uint32_t Ones(int count) { return (1u << count) - 1; }
};

// The adaptive model of the 314 symbols. Symbols sit at ranks 1..314 in order
// of falling frequency; rank 0 is a sentinel of frequency 0. cum[r] sums the
// frequencies of the ranks above r, so rank r occupies [cum[r], cum[r - 1])
// out of cum[0]. Encoder and decoder must update it identically.
class SymbolModel {
public:
    SymbolModel() {
        m_freq[0] = 0;
        m_cum[kSymbolCount] = 0;
        for (int rank = kSymbolCount; rank >= 1; --rank) {
            m_freq[rank] = 1;
            m_symbolAt[rank] = static_cast<uint16_t>(rank - 1);
            m_rankOf[rank - 1] = static_cast<uint16_t>(rank);
            m_cum[rank - 1] = static_cast<uint16_t>(m_cum[rank] + 1);
        }
    }

    int RankOf(int symbol) const { return m_rankOf[symbol]; }
    int SymbolAt(int rank) const { return m_symbolAt[rank]; }
    uint32_t Cum(int rank) const { return m_cum[rank]; }
    uint32_t Total() const { return m_cum[0]; }

    // The rank whose interval holds target, a count below Total().
    // A linear walk: frequent symbols hold the first ranks, and cum[314] = 0 ends it.
    int FindRank(uint32_t target) const {
        int rank = 1;
        while (m_cum[rank] > target) ++rank;
        return rank;
    }

    // Counts one more occurrence of the symbol at rank: it first trades places
    // with the lowest rank of equal frequency, so ranks stay sorted.
    void Update(int rank) {
        if (m_cum[0] >= kMaxTotal) Halve();
        int top = m_freq[rank - 1] != m_freq[rank] ? rank : FirstRankWithFrequency(rank);
        if (top < rank) {
            int moved = m_symbolAt[top];
            int symbol = m_symbolAt[rank];
            m_symbolAt[top] = static_cast<uint16_t>(symbol);
            m_symbolAt[rank] = static_cast<uint16_t>(moved);
            m_rankOf[symbol] = static_cast<uint16_t>(top);
            m_rankOf[moved] = static_cast<uint16_t>(rank);
        }
        ++m_freq[top];
        for (int i = 0; i < top; ++i) ++m_cum[i];
    }

private:
    // Frequencies never rise with rank, so a binary search finds the run's start.
    int FirstRankWithFrequency(int rank) const {
        int low = 1, high = rank;
        while (low < high) {
            int middle = (low + high) / 2;
            if (m_freq[middle] > m_freq[rank])
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    void Halve() {
        uint16_t cum = 0;
        for (int rank = kSymbolCount; rank >= 1; --rank) {
            m_cum[rank] = cum;
            m_freq[rank] = static_cast<uint16_t>((m_freq[rank] + 1) / 2);
            cum = static_cast<uint16_t>(cum + m_freq[rank]);
        }
        m_cum[0] = cum;
    }

    uint16_t m_freq[kSymbolCount + 1];     // frequency by rank
    uint16_t m_cum[kSymbolCount + 1];      // frequencies of the ranks above, by rank
    uint16_t m_symbolAt[kSymbolCount + 1]; // symbol by rank
    uint16_t m_rankOf[kSymbolCount];       // rank by symbol
};

// Reads the bytes of a chunk list in order.
class ChunkReader {
public:
    ChunkReader(const cBuffer::Chunk* chunk, int offset) : m_chunk(chunk), m_offset(offset) {}

    bool Next(uint8_t& byte) {
        while (m_chunk && m_offset >= m_chunk->used) {
            m_chunk = m_chunk->next;
            m_offset = 0;
        }
        if (!m_chunk) return false;
        byte = static_cast<uint8_t>(m_chunk->data[m_offset++]);
        return true;
    }

private:
    const cBuffer::Chunk* m_chunk;
    int m_offset;
};

// Appends bits, most significant first, to a buffer through a small staging block.
class BitWriter {
public:
    explicit BitWriter(cBuffer& out) : m_out(out) {}

    // The low count bits of bits, count <= 32.
    void Put(uint32_t bits, int count) {
        m_bits = m_bits << count | bits;
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            m_staged[m_used++] = static_cast<uint8_t>(m_bits >> m_count);
            if (m_used == kStageSize) Flush();
        }
    }

    void PutRun(bool one, int count) {
        for (; count > 0; count -= 32) {
            int piece = std::min(count, 32);
            Put(one ? 0xFFFFFFFFu >> (32 - piece) : 0, piece);
        }
    }

    // Drops a last partial byte; callers pad with zero bits first.
    void Flush() {
        m_out.Add(m_staged, m_used);
        m_used = 0;
    }

private:
    static constexpr int kStageSize = 1024;

    cBuffer& m_out;
    uint64_t m_bits = 0; // the latest m_count bits are not yet staged
    int m_count = 0;
    int m_used = 0;
    uint8_t m_staged[kStageSize];
};

class ArithmeticEncoder {
public:
    explicit ArithmeticEncoder(cBuffer& out) : m_writer(out) {}

    // Narrows the interval to [bottom, top) out of total and shifts out the settled bits.
    void Encode(uint32_t top, uint32_t bottom, uint32_t total) {
        m_interval.Narrow(top, bottom, total);
        if (int settled = m_interval.SettledBits()) {
            uint32_t bits = m_interval.low >> (17 - settled);
            EmitBit(bits >> (settled - 1));
            m_writer.Put(bits & Interval::Ones(settled - 1), settled - 1);
            m_interval.DropSettled(settled);
        }
        if (int pending = m_interval.PendingBits()) {
            m_pending += pending;
            m_interval.DropPending(pending);
        }
    }

    // Settles the interval and pads the last byte: 7 zero bits, rest dropped.
    void Finish() {
        ++m_pending;
        EmitBit(m_interval.low >= kQuarter);
        m_writer.Put(0, 7);
        m_writer.Flush();
    }

private:
    // A settled bit, then the opposite bits that were pending on it.
    void EmitBit(uint32_t one) {
        m_writer.Put(one, 1);
        if (m_pending) {
            m_writer.PutRun(!one, m_pending);
            m_pending = 0;
        }
    }

    BitWriter m_writer;
    Interval m_interval;
    int m_pending = 0; // bits that follow the next settled bit, opposite to it
};

// Binary search trees of the ring positions, one per first byte, ordered by the
// kLookAhead bytes that start at each position. The tree shape decides which of
// several equally long matches is found, and so the packed bits: insertion goes
// down from the root, removal puts the in-order predecessor in the node's place,
// and neither may change.
class MatchFinder {
public:
    // Bytes past the input's end keep what the ring held (zeros at first, and
    // in the mirror); they take part in comparisons, so they shape the output too.
    MatchFinder() {
        std::memset(m_text, 0, sizeof m_text);
        std::memset(m_text, ' ', kStart);
        for (Node& node : m_nodes) node.child[0] = node.child[1] = node.parent = kNil;
    }

    uint8_t At(int position) const { return m_text[position]; }

    // Stores an input byte; the ring's first bytes are mirrored behind its end,
    // so comparisons from any position need no wrap-around.
    void Store(int position, uint8_t byte) {
        m_text[position] = byte;
        if (position < kLookAhead - 1) m_text[position + kRingSize] = byte;
    }

    // Inserts position and returns the longest match for the bytes starting
    // there among the positions in its tree (the nearest one of equal length),
    // as length << 12 | (4095 - code).
    int Insert(int position) {
        Insertion insertion(*this, position);
        while (insertion.Step()) continue;
        return insertion.Best();
    }

    // Two insertions into different trees, which do not affect each other: both
    // walks go down at once, so the processor overlaps their waits for memory.
    void InsertPair(int first, int second, int& firstBest, int& secondBest) {
        Insertion one(*this, first), two(*this, second);
        bool oneWalks = true, twoWalks = true;
        while (oneWalks && twoWalks) {
            oneWalks = one.Step();
            twoWalks = two.Step();
        }
        while (oneWalks) oneWalks = one.Step();
        while (twoWalks) twoWalks = two.Step();
        firstBest = one.Best();
        secondBest = two.Best();
    }

    void Remove(int position) {
        Node& removed = m_nodes[position];
        if (removed.parent == kNil) return;
        int replacement;
        if (removed.child[1] == kNil) {
            replacement = removed.child[0];
        } else if (removed.child[0] == kNil) {
            replacement = removed.child[1];
        } else {
            replacement = removed.child[0];
            if (m_nodes[replacement].child[1] != kNil) {
                do replacement = m_nodes[replacement].child[1];
                while (m_nodes[replacement].child[1] != kNil);
                Node& moved = m_nodes[replacement];
                m_nodes[moved.parent].child[1] = moved.child[0];
                m_nodes[moved.child[0]].parent = moved.parent;
                Adopt(replacement, 0, removed.child[0]);
            }
            Adopt(replacement, 1, removed.child[1]);
        }
        m_nodes[replacement].parent = removed.parent;
        Relink(removed.parent, position, replacement);
        removed.parent = kNil;
    }

private:
    static constexpr uint16_t kNil = kRingSize; // no node; its slot absorbs stray links
    // The root of the tree of byte b is kRootBase + b.
    static constexpr int kRootBase = kRingSize + 1;

    // 8 bytes; Insert reads one as a whole, the links in the low half.
    struct Node {
        uint16_t child[2]; // smaller, larger
        uint16_t parent;
        uint16_t prefix; // the key's second and third bytes, which decide most steps alone
    };
    static_assert(sizeof(Node) == 8);

    // Compares as the two bytes compare, in order.
    static uint16_t PrefixOf(const uint8_t* key) {
        return static_cast<uint16_t>(key[1] << 8 | key[2]);
    }

    // One insertion, a step down its tree at a time.
    class Insertion {
    public:
        Insertion(MatchFinder& finder, int position)
            : m_finder(finder), m_key(finder.m_text + position), m_prefix(PrefixOf(m_key)),
              m_position(position), m_node(kRootBase + m_key[0]) {
            m_finder.m_nodes[position] = Node{{kNil, kNil}, kNil, static_cast<uint16_t>(m_prefix)};
            m_next = m_finder.m_nodes[m_node].child[1]; // a root keeps its tree on the right
        }

        // False once the position has its place in the tree.
        bool Step() {
            Node* nodes = m_finder.m_nodes;
            if (m_next == kNil) {
                nodes[m_node].child[m_side] = static_cast<uint16_t>(m_position);
                nodes[m_position].parent = static_cast<uint16_t>(m_node);
                return false;
            }
            m_node = m_next;
            // One load gives the prefix and both links; the walk is bound by
            // these loads, so the side is chosen without a branch.
            uint64_t record;
            std::memcpy(&record, nodes + m_node, sizeof record);
            uint32_t nodePrefix = static_cast<uint32_t>(record >> 48);
            if (nodePrefix == m_prefix) [[unlikely]] {
                Comparison comparison = Compare(m_key, m_finder.m_text + m_node);
                // The longest match wins, then the nearest.
                int nearness = (static_cast<int>(m_node) - m_position) & kRingMask;
                m_best = std::max(m_best, comparison.length << 12 | nearness);
                if (comparison.length == kLookAhead) {
                    m_finder.Replace(m_node, m_position); // the older copy of the same bytes leaves
                    return false;
                }
                m_side = comparison.keyIsLarger;
            } else {
                m_side = m_prefix > nodePrefix; // a common start of 1 or 2 bytes: no match
            }
            m_next = static_cast<uint32_t>(record >> (16 * m_side)) & 0xFFFF;
            return true;
        }

        int Best() const { return m_best; }

    private:
        MatchFinder& m_finder;
        const uint8_t* m_key; // the bytes at the position
        uint32_t m_prefix;    // PrefixOf(m_key)
        int m_position;
        // Unsigned indexes: the walk's address arithmetic needs no sign extension.
        uint32_t m_node;     // the node last visited, a root at first
        uint32_t m_side = 1; // the side of m_node that m_next is on
        uint32_t m_next;     // the node to visit next
        int m_best = 0;
    };

    struct Comparison {
        int length;       // of the common start, up to kLookAhead
        bool keyIsLarger; // at the first difference, when length < kLookAhead
    };

    // Compares the kLookAhead-byte keys at a and b eight bytes at a time; as
    // big-endian numbers, eight bytes compare in the order of their first difference.
    static Comparison Compare(const uint8_t* a, const uint8_t* b) {
        static_assert(std::endian::native == std::endian::little);
        int i = 0;
        for (; i + 8 <= kLookAhead; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return {i + std::countr_zero(x ^ y) / 8,
                        __builtin_bswap64(x) > __builtin_bswap64(y)};
        }
        uint32_t x, y; // the last 4 bytes
        std::memcpy(&x, a + i, 4);
        std::memcpy(&y, b + i, 4);
        if (x != y)
            return {i + std::countr_zero(x ^ y) / 8, __builtin_bswap32(x) > __builtin_bswap32(y)};
        return {kLookAhead, false};
    }

    void Adopt(int node, int side, int child) {
        m_nodes[node].child[side] = static_cast<uint16_t>(child);
        m_nodes[child].parent = static_cast<uint16_t>(node);
    }

    // Points parent's link to oldChild at newChild instead.
    void Relink(int parent, int oldChild, int newChild) {
        Node& node = m_nodes[parent];
        node.child[node.child[1] == oldChild ? 1 : 0] = static_cast<uint16_t>(newChild);
    }

    void Replace(int old, int position) {
        Node& gone = m_nodes[old];
        Adopt(position, 0, gone.child[0]);
        Adopt(position, 1, gone.child[1]);
        m_nodes[position].parent = gone.parent;
        Relink(gone.parent, old, position);
        gone.parent = kNil;
    }

    // The ring and its first kLookAhead - 1 bytes mirrored behind it.
    uint8_t m_text[kRingSize + kLookAhead - 1];
    Node m_nodes[kRootBase + 256];
};

// All working state of one packing run (about 40 KB, allocated once per call).
// Byte i of the input sits at ring position Ring(i). Coding at byte i needs
// the match found when position Ring(i) was inserted; the trees are advanced
// to the next byte coded, and where they can, by two bytes at once.
class Encoder {
public:
    Encoder(ChunkReader& input, int64_t size, cBuffer& out)
        : m_input(input), m_size(size), m_coder(out) {}

    void Run() {
        for (int64_t i = 0; i < std::min<int64_t>(m_size, kLookAhead); ++i) StoreNextByte(i);
        for (int i = 1; i <= kLookAhead; ++i)
            m_finder.Insert(kStart - i); // spaces before the start
        m_best[0] = m_finder.Insert(kStart);
        for (int64_t i = 0; i < m_size;) {
            int best = m_best[i & 1];
            int length = static_cast<int>(std::min<int64_t>(best >> 12, m_size - i));
            if (length < kMinMatch) {
                length = 1;
                EncodeSymbol(m_finder.At(Ring(i)));
            } else {
                EncodeSymbol(length + kLengthBias);
                EncodePosition(kRingMask - (best & kRingMask));
            }
            i += length;
            while (m_inserted < i) AdvanceTrees();
        }
        m_coder.Finish();
    }

private:
    static int Ring(int64_t i) { return static_cast<int>((kStart + i) & kRingMask); }

    void StoreNextByte(int64_t i) {
        uint8_t byte = 0;
        m_input.Next(byte);
        m_finder.Store(Ring(i), byte);
    }

    // From byte i to i + 1: the position that byte i + kLookAhead overwrites leaves its
    // tree, and Ring(i + 1) enters one. Past the input's end, nothing is stored
    // and nothing inserted.
    void AdvanceTrees() {
        int64_t i = m_inserted;
        if (i + 2 < m_size && CanPair(i)) {
            LeaveAndStore(i + kLookAhead);
            LeaveAndStore(i + kLookAhead + 1);
            m_finder.InsertPair(Ring(i + 1), Ring(i + 2), m_best[(i + 1) & 1], m_best[i & 1]);
            m_inserted = i + 2;
            return;
        }
        LeaveAndStore(i + kLookAhead);
        if (i + 1 < m_size) m_best[(i + 1) & 1] = m_finder.Insert(Ring(i + 1));
        m_inserted = i + 1;
    }

    // Two steps may be taken at once when the two insertions and the second
    // removal all touch different trees: then none sees the others' changes.
    bool CanPair(int64_t i) const {
        uint8_t first = m_finder.At(Ring(i + 1));
        return first != m_finder.At(Ring(i + 2)) && first != m_finder.At(Ring(i + 61));
    }

    void LeaveAndStore(int64_t i) {
        m_finder.Remove(Ring(i));
        if (i < m_size) StoreNextByte(i);
    }

    void EncodeSymbol(int symbol) {
        int rank = m_model.RankOf(symbol);
        m_coder.Encode(m_model.Cum(rank - 1), m_model.Cum(rank), m_model.Total());
        m_model.Update(rank);
    }

    void EncodePosition(int code) {
        m_coder.Encode(kPositionCum[code], kPositionCum[code + 1], kPositionCum[0]);
    }

    ChunkReader& m_input;
    int64_t m_size; // input bytes
    MatchFinder m_finder;
    SymbolModel m_model;
    ArithmeticEncoder m_coder;
    int64_t m_inserted = 0; // the trees hold the positions up to Ring(m_inserted)
    int m_best[2] = {};     // Insert's result for byte i in m_best[i & 1], up to m_inserted
};

// Reads a stream bit by bit; bits past its end are 0 and counted.
class BitReader {
public:
    BitReader(const cBuffer::Chunk* chunk, int offset) : m_bytes(chunk, offset) {}

    // The next count bits (at most 24) as a number, first bit highest.
    uint32_t Take(int count) {
        while (m_count < count) Refill();
        m_count -= count;
        return static_cast<uint32_t>(m_bits >> m_count) & Interval::Ones(count);
    }

    uint32_t BitsPastEnd() const { return m_pastEnd; }

private:
    void Refill() {
        uint8_t byte;
        if (!m_bytes.Next(byte)) {
            byte = 0;
            m_pastEnd += 8;
        }
        m_bits = m_bits << 8 | byte;
        m_count += 8;
    }

    ChunkReader m_bytes;
    uint64_t m_bits = 0; // the latest m_count bits are not yet taken
    int m_count = 0;
    uint32_t m_pastEnd = 0;
};

// All working state of one expansion run.
class Decoder {
public:
    Decoder(const cBuffer::Chunk* chunk, int offset) : m_bits(chunk, offset) {
        std::memset(m_ring, ' ', sizeof m_ring);
    }

    bool Run(int length, cBuffer& out) {
        m_value = m_bits.Take(17);
        int done = 0;
        while (done < length) {
            if (m_bits.BitsPastEnd() > kSlackBits) return false;
            int symbol = DecodeSymbol();
            if (symbol < kFirstLengthSymbol) {
                Put(static_cast<uint8_t>(symbol));
                ++done;
            } else {
                int from = m_current - DecodePosition() - 1;
                int count = std::min(symbol - kLengthBias, length - done);
                for (int k = 0; k < count; ++k) Put(m_ring[(from + k) & kRingMask]);
                done += count;
            }
            if (((m_current - m_flushed) & kRingMask) >= kFlushSize) Flush(out);
        }
        Flush(out);
        return true;
    }

private:
    // Well below the ring's size, so no byte is overwritten before it is flushed.
    static constexpr int kFlushSize = 2048;

    void Put(uint8_t byte) {
        m_ring[m_current] = byte;
        m_current = (m_current + 1) & kRingMask;
    }

    void Flush(cBuffer& out) {
        if (m_current < m_flushed) {
            out.Add(m_ring + m_flushed, kRingSize - m_flushed);
            m_flushed = 0;
        }
        out.Add(m_ring + m_flushed, m_current - m_flushed);
        m_flushed = m_current;
    }

    // The count inside the current interval that the code value points at.
    uint32_t Target(uint32_t total) const {
        return ((m_value - m_interval.low + 1) * total - 1) / (m_interval.high - m_interval.low);
    }

    // The same steps as the encoder's; the code value takes in a new bit for each.
    void Narrow(uint32_t top, uint32_t bottom, uint32_t total) {
        m_interval.Narrow(top, bottom, total);
        if (int settled = m_interval.SettledBits()) {
            m_value = (m_value << settled & Interval::kMask) | m_bits.Take(settled);
            m_interval.DropSettled(settled);
        }
        if (int pending = m_interval.PendingBits()) {
            m_value = (m_value & kHalf) | (m_value << pending & (kHalf - 1)) | m_bits.Take(pending);
            m_interval.DropPending(pending);
        }
    }

    int DecodeSymbol() {
        uint32_t total = m_model.Total();
        int rank = m_model.FindRank(Target(total));
        Narrow(m_model.Cum(rank - 1), m_model.Cum(rank), total);
        int symbol = m_model.SymbolAt(rank);
        m_model.Update(rank);
        return symbol;
    }

    int DecodePosition() {
        uint32_t target = Target(kPositionCum[0]);
        int low = kPositionSearchStart[target >> kTargetGroupShift];
        while (kPositionCum[low] > target) ++low; // the first i whose count is not above target
        Narrow(kPositionCum[low - 1], kPositionCum[low], kPositionCum[0]);
        return low - 1;
    }

    SymbolModel m_model;
    BitReader m_bits;
    Interval m_interval;
    uint32_t m_value = 0; // the stream's bits at the interval's position
    uint8_t m_ring[kRingSize];
    int m_current = kStart; // ring position of the next output byte
    int m_flushed = kStart; // output before this ring position is in the buffer
};

} // namespace

void Encode(const cBuffer::Chunk* first, int size, cBuffer& out) {
    ChunkReader input(first, 0);
    std::make_unique<Encoder>(input, size, out)->Run();
}

bool Decode(const cBuffer::Chunk* first, int offset, int length, cBuffer& out) {
    return std::make_unique<Decoder>(first, offset)->Run(length, out);
}

} // namespace lzari
