#pragma once

#include <array>
#include <cstdint>

namespace db {

// The five words of a SHA-1 state.
using Sha1Words = std::array<std::uint32_t, 5>;
// A 20-byte SHA-1 digest.
using Sha1Digest = std::array<unsigned char, 20>;

// Whether the processor has the SHA instructions that sha1Rounds uses.
bool hasSha1Instructions();

// PBKDF2-HMAC-SHA1's rounds for one block, on the processor's SHA instructions.
// `inner` and `outer` are the HMAC key's states after its padded block; each
// round hashes u to the next u and XORs it into t. Only when
// hasSha1Instructions().
void sha1Rounds(const Sha1Words& inner, const Sha1Words& outer, Sha1Digest& u, Sha1Digest& t, int rounds);

} // namespace db
