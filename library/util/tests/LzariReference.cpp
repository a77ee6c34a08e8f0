/*
 * Packs bytes into the same format as the real compressor, written for reading rather than speed.
 * An LZ window of N bytes is searched through binary trees, one per first byte. Each step sends
 * either a literal or a match of length and distance. An adaptive arithmetic coder turns these
 * into bits. Pack moves the window and calls Insert and Delete to keep the trees in step with it.
 * EncodeSymbol and EncodePosition both narrow the shared low/high interval through Code, and the
 * bits are turned into bytes only at the end, behind a four-byte length.
 */
#include "LzariReference.h"

#include <memory>
#include <vector>

namespace {

const int N = 4096;      // ring size
const int F = 60;        // longest match
const int Threshold = 2; // matches up to this length are coded as literals
// Nil is itself a valid index (N) of left, right and parent, so writes such as parent[left[p]]
// when left[p] is Nil land in that spare slot without a check.
const int Nil = N;
// 314 symbols: the 256 byte values, then one per match length 3..60, because EncodeSymbol sends
// length L as 255 - Threshold + L (3 gives 256, 60 gives 313).
const int Symbols = 256 + F - Threshold;
const unsigned Q1 = 0x8000, Q2 = 0x10000, Q3 = 0x18000, Q4 = 0x20000;

class ReferenceEncoder {
public:
    ReferenceEncoder() {
        for (int i = 0; i < N - F; ++i) text[i] = ' ';
        for (int i = 0; i < N + 257; ++i) left[i] = right[i] = parent[i] = Nil;
        // freq[0] stays 0, below every real frequency, which stops the rank walk in EncodeSymbol
        // at rank 1.
        freq[0] = 0;
        cum[Symbols] = 0;
        for (int rank = Symbols; rank >= 1; --rank) {
            freq[rank] = 1;
            symbolAt[rank] = rank - 1;
            rankOf[rank - 1] = rank;
            cum[rank - 1] = cum[rank] + 1;
        }
        positionCum[N] = 0;
        // Distance code c gets a width of 10000 / (c + 201), so nearer matches cost fewer bits:
        // code 0 gets 49, code 4095 gets 2.
        for (int i = N; i >= 1; --i) positionCum[i - 1] = positionCum[i] + 10000 / (i + 200);
    }

    std::string Pack(const std::string& input) {
        size_t next = 0;
        int s = 0, r = N - F, length = 0;
        while (length < F && next < input.size()) text[r + length++] = input[next++];
        // The F positions before r hold the preset spaces and are inserted first so the opening
        // bytes can match them; Insert(r) leaves the first step's best match in matchLength and
        // matchCode.
        for (int i = 1; i <= F; ++i) Insert(r - i);
        Insert(r);
        do {
            if (matchLength > length) matchLength = length;
            if (matchLength <= Threshold) {
                matchLength = 1;
                EncodeSymbol(text[r]);
            } else {
                EncodeSymbol(255 - Threshold + matchLength);
                EncodePosition(matchCode);
            }
            int last = matchLength, i = 0;
            for (; i < last && next < input.size(); ++i) {
                Delete(s);
                text[s] = input[next++];
                // The first F - 1 bytes are mirrored past N so comparisons at text[r + i] near the
                // end of the ring read the wrapped bytes without a modulo.
                if (s < F - 1) text[s + N] = text[s];
                s = (s + 1) % N;
                r = (r + 1) % N;
                Insert(r);
            }
            for (; i < last; ++i) {
                Delete(s);
                s = (s + 1) % N;
                r = (r + 1) % N;
                if (--length) Insert(r);
            }
        } while (length > 0);
        // Two final bits, the chosen one and the pending opposite, pick a point inside the last
        // interval: 01 when low is below Q1, otherwise 10.
        ++pending;
        Output(low < Q1 ? 0 : 1);
        // Seven zero bits complete the last partial byte; the loop below takes whole groups of 8
        // only, so b real bits give ceil(b / 8) bytes and only padding is dropped.
        for (int i = 0; i < 7; ++i) bits.push_back(0);

        std::string packed;
        for (int shift = 0; shift < 32; shift += 8)
            packed += static_cast<char>(input.size() >> shift);
        for (size_t i = 0; i + 8 <= bits.size(); i += 8) {
            int byte = 0;
            for (size_t k = 0; k < 8; ++k) byte = byte * 2 + bits[i + k];
            packed += static_cast<char>(byte);
        }
        return packed;
    }

private:
    void Insert(int r) {
        // Each first byte has its own tree rooted at node N + 1 + byte; cmp starts positive so the
        // search enters through right[root].
        int p = N + 1 + text[r], cmp = 1;
        left[r] = right[r] = Nil;
        matchLength = 0;
        for (;;) {
            int& child = cmp >= 0 ? right[p] : left[p];
            if (child == Nil) {
                child = r;
                parent[r] = p;
                return;
            }
            p = child;
            int i = 1;
            for (; i < F; ++i)
                if ((cmp = text[r + i] - text[p + i]) != 0) break;
            if (i > Threshold) {
                // Distance minus one, wrapped: r = 100 and p = 90 give 9. On equal length the
                // smaller code, the nearer match, wins.
                int code = (r - p - 1 + N) % N;
                if (i > matchLength) {
                    matchLength = i;
                    matchCode = code;
                } else if (i == matchLength && code < matchCode) {
                    matchCode = code;
                }
            }
            if (i == F) break;
        }
        parent[r] = parent[p];
        left[r] = left[p];
        right[r] = right[p];
        parent[left[p]] = r;
        parent[right[p]] = r;
        Link(parent[p], p, r);
        parent[p] = Nil;
    }

    void Delete(int p) {
        if (parent[p] == Nil) return;
        int q;
        if (right[p] == Nil) {
            q = left[p];
        } else if (left[p] == Nil) {
            q = right[p];
        } else {
            q = left[p];
            if (right[q] != Nil) {
                while (right[q] != Nil) q = right[q];
                right[parent[q]] = left[q];
                parent[left[q]] = parent[q];
                left[q] = left[p];
                parent[left[p]] = q;
            }
            right[q] = right[p];
            parent[right[p]] = q;
        }
        parent[q] = parent[p];
        Link(parent[p], p, q);
        parent[p] = Nil;
    }

    void Link(int above, int old, int replacement) {
        if (right[above] == old)
            right[above] = replacement;
        else
            left[above] = replacement;
    }

    void Output(int bit) {
        bits.push_back(bit);
        for (; pending > 0; --pending) bits.push_back(!bit);
    }

    // Narrows [low, high) to the slice [bottom, top) of total, then shifts out settled bits: a 0
    // or 1 when the interval lies in one half, or a pending bit when it sits inside [Q1, Q3).
    void Code(unsigned top, unsigned bottom, unsigned total) {
        unsigned range = high - low;
        high = low + range * top / total;
        low = low + range * bottom / total;
        for (;;) {
            if (high <= Q2) {
                Output(0);
            } else if (low >= Q2) {
                Output(1);
                low -= Q2;
                high -= Q2;
            } else if (low >= Q1 && high <= Q3) {
                ++pending;
                low -= Q1;
                high -= Q1;
            } else {
                break;
            }
            low *= 2;
            high *= 2;
        }
    }

    void EncodeSymbol(int symbol) {
        int rank = rankOf[symbol];
        Code(cum[rank - 1], cum[rank], cum[0]);
        if (cum[0] >= 0x7FFF) {
            int total = 0;
            for (int i = Symbols; i > 0; --i) {
                cum[i] = total;
                freq[i] = (freq[i] + 1) / 2;
                total += freq[i];
            }
            cum[0] = total;
        }
        // Frequencies never increase with rank, so the symbol is swapped up to the lowest rank
        // sharing its frequency before the increment, which keeps that order. Coding 'a' first:
        // rank 98 walks to rank 1, 'a' takes rank 1 with frequency 2, and cum[0] becomes 315.
        int top = rank;
        while (freq[top] == freq[top - 1]) --top;
        if (top < rank) {
            int a = symbolAt[top], b = symbolAt[rank];
            symbolAt[top] = b;
            symbolAt[rank] = a;
            rankOf[a] = rank;
            rankOf[b] = top;
        }
        ++freq[top];
        while (--top >= 0) ++cum[top];
    }

    void EncodePosition(int code) {
        Code(positionCum[code], positionCum[code + 1], positionCum[0]);
    }

    unsigned char text[N + F - 1] = {};
    int left[N + 257], right[N + 257], parent[N + 257];
    int matchLength = 0, matchCode = 0;
    int freq[Symbols + 1], cum[Symbols + 1], symbolAt[Symbols + 1], rankOf[Symbols];
    int positionCum[N + 1];
    unsigned low = 0, high = Q4;
    int pending = 0;
    std::vector<int> bits;
};

} // namespace

std::string ReferencePack(const std::string& input) {
    if (input.empty()) return std::string();
    return std::make_unique<ReferenceEncoder>()->Pack(input);
}
