#pragma once

#include <QtCore/QString>

namespace sandbox {

class Db;

/// Makes the tables when missing and, on an empty database, fills them from the seed file:
/// the compact tables there are expanded into the full catalogue, users and social content.
void prepareDatabase(Db &db, const QString &seedDir);

/// The digest the client sends in place of a typed password (MD5 -> SHA-1 -> SHA-256, lower-case hex).
QString passwordDigest(const QString &password);

} // namespace sandbox
