#pragma once

#include <array>
#include <cstdint>

namespace db {

// The five words of a SHA-1 state.
using Sha1Words = std::array<std::uint32_t, 5>;
// A 20-byte SHA-1 digest.
using Sha1Digest = std::array<unsigned char, 20>;

// Whether the processor has the SHA instructions that sha1PairRounds uses.
bool hasSha1Instructions();

// PBKDF2-HMAC-SHA1's rounds for two blocks at once, on the processor's SHA
// instructions: the two chains of hashes are independent, and interleaved they
// take about the time of one. `inner` and `outer` are the HMAC key's states
// after its padded block; each round hashes u[i] to the next u[i] and XORs it
// into t[i]. Only when hasSha1Instructions().
void sha1PairRounds(const Sha1Words& inner, const Sha1Words& outer, std::array<Sha1Digest, 2>& u, std::array<Sha1Digest, 2>& t,
                    int rounds);

} // namespace db
