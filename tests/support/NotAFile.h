#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

namespace lumo::test {

/// What may stand at a file's path instead of a regular file.
enum class NotAFile {
    emptyFolder,
    folderWithContent,
    linkToFolder,
    linkIntoMissingFolder,
    pipe,
    socket,
};

inline const char *describe(NotAFile kind)
{
    switch (kind) {
    case NotAFile::emptyFolder: return "an empty folder";
    case NotAFile::folderWithContent: return "a folder with content";
    case NotAFile::linkToFolder: return "a link to a folder";
    case NotAFile::linkIntoMissingFolder: return "a link into a folder that is missing";
    case NotAFile::pipe: return "a named pipe";
    case NotAFile::socket: return "a socket";
    }
    return "";
}

/// How the test's report shows a case.
inline void PrintTo(NotAFile kind, std::ostream *out)
{
    *out << describe(kind);
}

/// describe() as a test's name: "a link to a folder" gives "ALinkToAFolder".
inline std::string caseName(NotAFile kind)
{
    std::string name;
    bool wordStart = true;
    for (const char *c = describe(kind); *c; ++c) {
        if (*c == ' ') {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

/// The entry's own type, links not followed: 'd' folder, 'l' link, 'p' pipe, 's' socket, 'f' file,
/// 0 when there is none.
inline char entryType(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    if (S_ISDIR(status.st_mode))
        return 'd';
    if (S_ISLNK(status.st_mode))
        return 'l';
    if (S_ISFIFO(status.st_mode))
        return 'p';
    if (S_ISSOCK(status.st_mode))
        return 's';
    return S_ISREG(status.st_mode) ? 'f' : '?';
}

/// Where `kind` leads or what it holds, kept in `elsewhere` (a folder of the test's own).
struct NotAFileAt {
    NotAFile kind;
    QString elsewhere;

    QString target() const
    {
        switch (kind) {
        case NotAFile::linkToFolder: return QDir(elsewhere).filePath(QStringLiteral("synced"));
        case NotAFile::linkIntoMissingFolder: return QDir(elsewhere).filePath(QStringLiteral("unmounted/defaults.json"));
        default: return {};
        }
    }
    static QByteArray content() { return QByteArrayLiteral("the viewer's own notes\n"); }

    /// Makes `kind` at `path`; false when it cannot.
    bool make(const QString &path) const
    {
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
        case NotAFile::emptyFolder: return QDir().mkpath(path);
        case NotAFile::folderWithContent: return QDir().mkpath(path) && write(QDir(path).filePath(QStringLiteral("notes.txt")));
        case NotAFile::linkToFolder:
            return QDir().mkpath(target()) && write(QDir(target()).filePath(QStringLiteral("notes.txt")))
                && QFile::link(target(), path);
        case NotAFile::linkIntoMissingFolder: return QFile::link(target(), path);
        case NotAFile::pipe: return ::mkfifo(name.constData(), 0600) == 0;
        case NotAFile::socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (name.size() >= qsizetype(sizeof(address.sun_path)))
                return false;
            std::memcpy(address.sun_path, name.constData(), name.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
            if (fd >= 0)
                ::close(fd); // the socket's file stays
            return bound;
        }
        }
        return false;
    }

    /// Whether `path` is what make() made, with what it holds or leads to untouched.
    bool intactAt(const QString &path) const
    {
        switch (kind) {
        case NotAFile::emptyFolder:
            return entryType(path) == 'd' && QDir(path).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        case NotAFile::folderWithContent: return entryType(path) == 'd' && read(QDir(path).filePath(QStringLiteral("notes.txt"))) == content();
        case NotAFile::linkToFolder:
            return entryType(path) == 'l' && QFileInfo(path).symLinkTarget() == target() && entryType(target()) == 'd'
                && read(QDir(target()).filePath(QStringLiteral("notes.txt"))) == content();
        case NotAFile::linkIntoMissingFolder:
            return entryType(path) == 'l' && QFileInfo(path).symLinkTarget() == target()
                && entryType(QFileInfo(target()).path()) == 0;
        case NotAFile::pipe: return entryType(path) == 'p';
        case NotAFile::socket: return entryType(path) == 's';
        }
        return false;
    }

private:
    static bool write(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content()) == content().size();
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace lumo::test
