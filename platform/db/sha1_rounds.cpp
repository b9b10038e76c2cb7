#include "platform/db/sha1_rounds.h"

#include <exception>

#if defined(__x86_64__)

#include <immintrin.h>
#include <sodium.h>
#include <utility>

namespace db {
namespace {

// A state in the registers' order: A in the top lane of abcd, E in the top lane of e
// (the other lanes of e stay zero).
struct State {
    __m128i abcd;
    __m128i e;
};

#define SHA_TARGET __attribute__((target("sha,sse4.1")))
#define SHA_INLINE SHA_TARGET inline __attribute__((always_inline))

// Rounds 4G to 4G+3 with the message words W[4G..4G+3], which it first expands
// from the last sixteen when G >= 4; `previous` is abcd four rounds before.
template <int G>
SHA_INLINE void roundGroup(__m128i (&w)[4], State& s, __m128i& previous)
{
    if constexpr (G >= 4)
        w[G % 4] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w[G % 4], w[(G + 1) % 4]), w[(G + 2) % 4]),
                                      w[(G + 3) % 4]);
    const __m128i e = G == 0 ? _mm_add_epi32(s.e, w[0]) : _mm_sha1nexte_epu32(previous, w[G % 4]);
    previous = s.abcd;
    s.abcd = _mm_sha1rnds4_epu32(s.abcd, e, G / 5);
}

// One 64-byte block into the state.
template <int... G>
SHA_INLINE void compress(__m128i (&w)[4], State& s, std::integer_sequence<int, G...>)
{
    const State start = s;
    __m128i previous = s.abcd;
    (roundGroup<G>(w, s, previous), ...);
    s.e = _mm_sha1nexte_epu32(previous, start.e);
    s.abcd = _mm_add_epi32(s.abcd, start.abcd);
}

// The state after hashing a 20-byte digest (in `d`) after one 64-byte block, from
// that block's state: the digest, 0x80, zeros and the length, 84 bytes in bits.
SHA_INLINE void hashDigest(const State& keyed, State& d)
{
    __m128i w[4] = {d.abcd, _mm_or_si128(d.e, _mm_set_epi32(0, int(0x80000000u), 0, 0)), _mm_setzero_si128(),
                    _mm_set_epi32(0, 0, 0, (64 + 20) * 8)};
    d = keyed;
    compress(w, d, std::make_integer_sequence<int, 20>{});
}

std::uint32_t bigEndian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

SHA_TARGET State fromWords(const Sha1Words& h)
{
    return {_mm_set_epi32(int(h[0]), int(h[1]), int(h[2]), int(h[3])), _mm_set_epi32(int(h[4]), 0, 0, 0)};
}

SHA_TARGET State fromDigest(const Sha1Digest& d)
{
    Sha1Words h;
    for (int i = 0; i < 5; ++i)
        h[size_t(i)] = bigEndian(d.data() + 4 * i);
    return fromWords(h);
}

SHA_TARGET void toDigest(const State& s, Sha1Digest& d)
{
    const std::uint32_t h[5] = {std::uint32_t(_mm_extract_epi32(s.abcd, 3)), std::uint32_t(_mm_extract_epi32(s.abcd, 2)),
                                std::uint32_t(_mm_extract_epi32(s.abcd, 1)), std::uint32_t(_mm_extract_epi32(s.abcd, 0)),
                                std::uint32_t(_mm_extract_epi32(s.e, 3))};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            d[size_t(4 * i + b)] = static_cast<unsigned char>(h[i] >> (24 - 8 * b));
}

} // namespace

bool hasSha1Instructions() { return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1"); }

SHA_TARGET void sha1Rounds(const Sha1Words& inner, const Sha1Words& outer, Sha1Digest& u, Sha1Digest& t, int rounds)
{
    const State in = fromWords(inner);
    const State out = fromWords(outer);
    State us = fromDigest(u);
    State ts = fromDigest(t);
    for (int round = 0; round < rounds; ++round) {
        hashDigest(in, us);
        hashDigest(out, us);
        ts = {_mm_xor_si128(ts.abcd, us.abcd), _mm_xor_si128(ts.e, us.e)};
    }
    toDigest(us, u);
    toDigest(ts, t);
    sodium_memzero(&us, sizeof us);
    sodium_memzero(&ts, sizeof ts);
}

} // namespace db

#else

namespace db {

bool hasSha1Instructions() { return false; }

void sha1Rounds(const Sha1Words&, const Sha1Words&, Sha1Digest&, Sha1Digest&, int)
{
    std::terminate(); // only where hasSha1Instructions()
}

} // namespace db

#endif
