#pragma once

#include <QtCore/QString>

namespace lumo {

/// Lower-case hexadecimal digests of a text's UTF-8 bytes (32, 40 and 64 characters).
QString md5Hex(const QString &text);
QString sha1Hex(const QString &text);
QString sha256Hex(const QString &text);

/// What travels in place of a password: sha256Hex(sha1Hex(md5Hex(password))).
QString passwordDigest(const QString &password);

} // namespace lumo
