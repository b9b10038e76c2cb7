#pragma once

#include <QString>

// Stored operator passwords: a salted Argon2id hash marked by its "$argon2id$"
// prefix. A value without the marker is a plain password from an older file.
QString HashPassword(const QString& password);

struct PasswordCheck {
    bool matches = false;
    bool wasPlain = false; // the stored value was plain text and should be replaced by its hash
};
// Exact comparison: case and blanks count.
PasswordCheck VerifyPassword(const QString& stored, const QString& typed);
