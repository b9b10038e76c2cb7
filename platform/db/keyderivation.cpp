#include "platform/db/keyderivation.h"

#include <QFile>
#include <sodium.h>

// The one-block SHA-1 calls are what PBKDF2 repeats; the EVP interface pays an
// allocation for each of its 128000 hashes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <cstring>

namespace db {
namespace {

constexpr int kRounds = 64000;
constexpr int kKeySize = 32;
constexpr int kBlockSize = 64;

// HMAC-SHA1 with its key's inner and outer states computed once.
class HmacSha1 {
public:
    explicit HmacSha1(const QByteArray& key)
    {
        unsigned char block[kBlockSize] = {};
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
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    void mac(const unsigned char* data, size_t size, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        SHA_CTX ctx = inner_;
        SHA1_Update(&ctx, data, size);
        SHA1_Final(out, &ctx);
        ctx = outer_;
        SHA1_Update(&ctx, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &ctx);
        sodium_memzero(&ctx, sizeof ctx);
    }

private:
    SHA_CTX inner_;
    SHA_CTX outer_;
};

void pbkdf2(const QByteArray& passphrase, const QByteArray& salt, unsigned char* out, int size)
{
    const HmacSha1 hmac(passphrase);
    QByteArray first = salt + QByteArray(4, '\0');
    for (int block = 1, done = 0; done < size; ++block) {
        first[first.size() - 4] = char(block >> 24);
        first[first.size() - 3] = char(block >> 16);
        first[first.size() - 2] = char(block >> 8);
        first[first.size() - 1] = char(block);
        unsigned char u[SHA_DIGEST_LENGTH];
        unsigned char t[SHA_DIGEST_LENGTH];
        hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u);
        std::memcpy(t, u, sizeof t);
        for (int round = 1; round < kRounds; ++round) {
            hmac.mac(u, sizeof u, u);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                t[i] ^= u[i];
        }
        const int n = std::min(SHA_DIGEST_LENGTH, size - done);
        std::memcpy(out + done, t, size_t(n));
        done += n;
        sodium_memzero(u, sizeof u);
        sodium_memzero(t, sizeof t);
    }
}

} // namespace

QByteArray rawKeyText(const QByteArray& passphrase, const QByteArray& salt)
{
    unsigned char key[kKeySize];
    pbkdf2(passphrase, salt, key, kKeySize);
    QByteArray text = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeySize).toHex() + salt.toHex() + "'";
    sodium_memzero(key, sizeof key);
    return text;
}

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
    return key.size() >= 3 && (key.startsWith("x'") || key.startsWith("X'")) && key.endsWith('\'');
}

} // namespace db
