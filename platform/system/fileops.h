#pragma once

#include <QString>

namespace sys {

// Copies the file byte for byte into a temporary file beside the target and
// renames that into place only once it is complete, so a file already at the
// target survives any failure. Returns the reason of a failure, for the
// operator; empty on success.
QString copyFileAtomically(const QString& sourcePath, const QString& targetPath);

} // namespace sys
