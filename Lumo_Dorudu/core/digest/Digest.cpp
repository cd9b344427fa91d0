#include "Digest.h"

#include <QtCore/QCryptographicHash>

namespace lumo {
namespace {

QString hexDigest(const QString &text, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

} // namespace

QString md5Hex(const QString &text) { return hexDigest(text, QCryptographicHash::Md5); }
QString sha1Hex(const QString &text) { return hexDigest(text, QCryptographicHash::Sha1); }
QString sha256Hex(const QString &text) { return hexDigest(text, QCryptographicHash::Sha256); }

QString passwordDigest(const QString &password)
{
    return sha256Hex(sha1Hex(md5Hex(password)));
}

} // namespace lumo
