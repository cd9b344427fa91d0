/*
 * Checks the text digests. Each one hashes the UTF-8 bytes of a QString and returns lower-case hex
 * of a fixed length. md5Hex of abc gives the known value, sha1Hex is applied to that hex text, and
 * passwordDigest of abc gives a fixed value used elsewhere as a hashed password.
 */
#include "core/digest/Digest.h"

#include <QtCore/QCryptographicHash>

#include <gtest/gtest.h>

TEST(Digest, KnownChainOnAbc)
{
    EXPECT_EQ(lumo::md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(lumo::sha1Hex(QStringLiteral("900150983cd24fb0d6963f7d28e17f72")),
              QStringLiteral("b349e67445488ae1fad84633400057e759a46fb3"));
    EXPECT_EQ(lumo::passwordDigest(QStringLiteral("abc")),
              QStringLiteral("31d64e1ad64a042283cc4e1f40b81be6675893998fdfddc9b4d6b37e4c1edd04"));
}

TEST(Digest, Utf8BytesLowerCaseAndFixedLengths)
{
    // "سڵاو" as UTF-8, checked against an independent digest of those bytes.
    EXPECT_EQ(lumo::md5Hex(QStringLiteral("سڵاو")),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray("\xd8\xb3\xda\xb5\xd8\xa7\xd9\x88"),
                                                           QCryptographicHash::Md5).toHex()));
    // Leading or trailing spaces, non-ASCII letters and a null QString all still give 32, 40 and
    // 64 hex digits.
    for (const QString &text : {QString(), QStringLiteral(" abc"), QStringLiteral("abc "), QStringLiteral("ÄÖÜ")}) {
        const QString md5 = lumo::md5Hex(text), sha1 = lumo::sha1Hex(text), sha256 = lumo::sha256Hex(text);
        EXPECT_EQ(md5.size(), 32);
        EXPECT_EQ(sha1.size(), 40);
        EXPECT_EQ(sha256.size(), 64);
        EXPECT_EQ(sha256, sha256.toLower());
    }
    // Nothing is trimmed before hashing, so a leading space changes the password digest.
    EXPECT_NE(lumo::passwordDigest(QStringLiteral(" abc")), lumo::passwordDigest(QStringLiteral("abc")));
    EXPECT_EQ(lumo::md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}
