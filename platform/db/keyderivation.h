#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// SQLCipher 3 keys a file from its passphrase with PBKDF2-HMAC-SHA1 (64000
// rounds, 32 bytes) over the 16-byte salt at the start of the file. The same
// key, derived here and handed over as raw-key text x'<key><salt>', opens the
// same files without SQLCipher's own much slower derivation.
inline constexpr int kSaltSize = 16;
// The SHA-1 it runs on: the processor's SHA instructions where it has them, else
// the portable one. Both give the same key.
enum class Sha1Engine { Fastest, Portable };
QByteArray rawKeyText(const QByteArray& passphrase, const QByteArray& salt, Sha1Engine engine = Sha1Engine::Fastest);

// The salt at the start of an existing database file; empty when the file is
// too short to have one or cannot be read.
QByteArray fileSalt(const QString& path);

// A passphrase that is raw-key text itself goes to SQLCipher as it is.
bool isRawKeyText(const QByteArray& key);

} // namespace db
