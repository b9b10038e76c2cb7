/*
 * Hashes passwords with libsodium's Argon2id and checks a typed password against either such a
 * hash or plain text, telling the two apart by the hash's prefix.
 */
#include "homedata/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace {

const char* const kMarker = "$argon2id$";

// sodium_init() returns 1 when it has already run, so repeated calls pass.
void requireSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString HashPassword(const QString& password)
{
    requireSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The resulting string carries its own random salt and cost limits, so equal passwords give
    // different hashes and verification needs nothing else stored.
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

PasswordCheck VerifyPassword(const QString& stored, const QString& typed)
{
    if (!stored.startsWith(QLatin1String(kMarker)))
        return {stored == typed, true};
    requireSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    return {ok, false};
}
