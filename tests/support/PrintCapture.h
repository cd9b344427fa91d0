#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace lumo::test {

/// Lines printed through Qt's message handler while a PrintCapture lives.
inline QStringList &printedLines()
{
    static QStringList lines;
    return lines;
}

/// Collects what is printed through Qt's message handler (qWarning and the like) for its lifetime.
struct PrintCapture {
    PrintCapture()
    {
        printedLines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
            printedLines().append(line);
        });
    }
    ~PrintCapture() { qInstallMessageHandler(previous); }
    PrintCapture(const PrintCapture &) = delete;
    PrintCapture &operator=(const PrintCapture &) = delete;
    QtMessageHandler previous;
};

} // namespace lumo::test
