/*
 * Turns a passphrase and a salt into a 32-byte key with PBKDF2 over HMAC-SHA1, and writes key and
 * salt together as one hex text. The passphrase is absorbed once into two saved hash states, which
 * every block of output then shares read-only. Each block runs its own chain of rounds, on its own
 * thread except the first, and the results are joined in order. The remaining functions read a
 * salt from the start of a file and recognise a text already in the raw key form.
 */
#include "platform/db/keyderivation.h"

#include "platform/db/sha1_rounds.h"

#include <QFile>
#include <sodium.h>

// The one-block SHA-1 calls are what PBKDF2 repeats; the EVP interface pays an
// allocation for each of its 128000 hashes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace db {
namespace {

constexpr int kRounds = 64000;
constexpr int kKeySize = 32;
constexpr int kBlockSize = 64;

// HMAC-SHA1 with its key's inner and outer states computed once. Each round of
// PBKDF2 hashes a 20-byte value, which with its padding fills one block: a round
// is then two compressions of prepared blocks.
class HmacSha1 {
public:
    explicit HmacSha1(const QByteArray& key)
    {
        unsigned char block[kBlockSize] = {};
        // HMAC's key rule: a key over 64 bytes is replaced by its 20-byte digest, while one of
        // exactly 64 is used as it is. The zeroed block supplies the padding for anything shorter.
        if (key.size() > kBlockSize)
            SHA1(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()), block);
        else
            std::memcpy(block, key.constData(), size_t(key.size()));
        unsigned char pad[kBlockSize];
        for (int i = 0; i < kBlockSize; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, kBlockSize);
        for (int i = 0; i < kBlockSize; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, kBlockSize);
        sodium_memzero(block, sizeof block);
        sodium_memzero(pad, sizeof pad);
    }
    ~HmacSha1()
    {
        sodium_memzero(&inner_, sizeof inner_);
        sodium_memzero(&outer_, sizeof outer_);
    }
    // The states stand in for the passphrase, so there is one copy, wiped by the destructor.
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    void mac(const unsigned char* data, size_t size, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        // Works on a copy: the saved state must stay as prepared for the next call and for other
        // threads.
        SHA_CTX ctx = inner_;
        SHA1_Update(&ctx, data, size);
        SHA1_Final(out, &ctx);
        ctx = outer_;
        // `out` holds the inner digest here and is read before the final call overwrites it.
        SHA1_Update(&ctx, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &ctx);
        sodium_memzero(&ctx, sizeof ctx);
    }

    // `rounds` more rounds from u, each one's result XORed into t.
    void iterate(unsigned char u[SHA_DIGEST_LENGTH], unsigned char t[SHA_DIGEST_LENGTH], int rounds) const
    {
        // A 20-byte message after the 64-byte key block: 0x80, zeros, then its length in bits.
        unsigned char block[kBlockSize] = {};
        block[SHA_DIGEST_LENGTH] = 0x80;
        // The length counts the key block already absorbed: (64 + 20) * 8 = 672 bits, stored as
        // the bytes 0x02 0xA0.
        const unsigned bits = (kBlockSize + SHA_DIGEST_LENGTH) * 8;
        block[kBlockSize - 2] = static_cast<unsigned char>(bits >> 8);
        block[kBlockSize - 1] = static_cast<unsigned char>(bits);
        std::memcpy(block, u, SHA_DIGEST_LENGTH);
        SHA_CTX ctx;
        for (int round = 0; round < rounds; ++round) {
            ctx = inner_;
            SHA1_Transform(&ctx, block);
            // Only the first 20 bytes are overwritten, so the padding and length behind them serve
            // every later compression.
            digestInto(ctx, block);
            ctx = outer_;
            SHA1_Transform(&ctx, block);
            digestInto(ctx, block);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                t[i] ^= block[i];
        }
        std::memcpy(u, block, SHA_DIGEST_LENGTH);
        sodium_memzero(block, sizeof block);
        sodium_memzero(&ctx, sizeof ctx);
    }

    Sha1Words innerWords() const { return words(inner_); }
    Sha1Words outerWords() const { return words(outer_); }

private:
    static Sha1Words words(const SHA_CTX& ctx) { return {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4}; }

    // SHA-1 words go out high byte first on any machine: 0x01020304 becomes 01 02 03 04.
    static void digestInto(const SHA_CTX& ctx, unsigned char* out)
    {
        const Sha1Words h = words(ctx);
        for (size_t i = 0; i < h.size(); ++i) {
            out[4 * i] = static_cast<unsigned char>(h[i] >> 24);
            out[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
            out[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
            out[4 * i + 3] = static_cast<unsigned char>(h[i]);
        }
    }

    SHA_CTX inner_;
    SHA_CTX outer_;
};

// The first round of block `index` (from 1) of PBKDF2's output.
Sha1Digest firstRound(const HmacSha1& hmac, const QByteArray& salt, int index)
{
    // PBKDF2 appends the block number to the salt as four big-endian bytes, so block 1 ends in 00
    // 00 00 01.
    QByteArray first = salt + QByteArray(4, '\0');
    first[first.size() - 4] = char(index >> 24);
    first[first.size() - 3] = char(index >> 16);
    first[first.size() - 2] = char(index >> 8);
    first[first.size() - 1] = char(index);
    Sha1Digest u;
    hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u.data());
    return u;
}

// Block `index` (from 1) of PBKDF2's output.
void deriveBlock(const HmacSha1& hmac, const QByteArray& salt, int index, Sha1Digest& t, Sha1Engine engine)
{
    Sha1Digest u = firstRound(hmac, salt, index);
    // The first round already counts towards the result, which leaves kRounds - 1 to run on either
    // engine.
    t = u;
    if (engine == Sha1Engine::Fastest && hasSha1Instructions())
        sha1Rounds(hmac.innerWords(), hmac.outerWords(), u, t, kRounds - 1);
    else
        hmac.iterate(u.data(), t.data(), kRounds - 1);
    sodium_memzero(u.data(), u.size());
}

void pbkdf2(const QByteArray& passphrase, const QByteArray& salt, unsigned char* out, int size, Sha1Engine engine)
{
    const HmacSha1 hmac(passphrase);
    // Rounded up: 32 bytes need (32 + 19) / 20 = 2 blocks, the second giving only its first 12
    // bytes.
    const int blocks = (size + SHA_DIGEST_LENGTH - 1) / SHA_DIGEST_LENGTH;
    // Sized before any thread starts, because each thread holds a reference to its own element and
    // the vector must not reallocate.
    std::vector<Sha1Digest> t(static_cast<size_t>(blocks));
    // The blocks do not depend on each other: all but the first on threads of their own.
    std::vector<std::thread> others;
    for (int block = 2; block <= blocks; ++block)
        others.emplace_back([&, block] { deriveBlock(hmac, salt, block, t[size_t(block - 1)], engine); });
    deriveBlock(hmac, salt, 1, t[0], engine);
    // Every block must be finished before the copy below reads it and before `hmac` goes out of
    // scope.
    for (std::thread& other : others)
        other.join();
    for (int block = 0, done = 0; done < size; ++block) {
        const int n = std::min(SHA_DIGEST_LENGTH, size - done);
        std::memcpy(out + done, t[size_t(block)].data(), size_t(n));
        done += n;
    }
    sodium_memzero(t.data(), t.size() * SHA_DIGEST_LENGTH);
}

} // namespace

QByteArray rawKeyText(const QByteArray& passphrase, const QByteArray& salt, Sha1Engine engine)
{
    unsigned char key[kKeySize];
    pbkdf2(passphrase, salt, key, kKeySize, engine);
    // 64 hex digits of key, then those of the salt, inside x'...'.
    QByteArray text = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeySize).toHex() + salt.toHex() + "'";
    sodium_memzero(key, sizeof key);
    return text;
}

// Empty when the file cannot be opened or is shorter than a salt, so a partial salt is never
// returned.
QByteArray fileSalt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

bool isRawKeyText(const QByteArray& key)
{
    // The length check rejects x' alone, whose single quote would pass as both opening and
    // closing. The characters between the quotes are not examined.
    return key.size() >= 3 && (key.startsWith("x'") || key.startsWith("X'")) && key.endsWith('\'');
}

} // namespace db
