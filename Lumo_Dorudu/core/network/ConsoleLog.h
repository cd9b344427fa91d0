#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QNetworkRequest;

namespace lumo::console {

/// Prints one line (stdout unless a sink is installed).
void print(const QString &line);
/// Routes printed lines to `sink` (tests); an empty function restores stdout.
void setSink(std::function<void(const QString &)> sink);

/// "METHOD url" plus headers, with passwords, tokens and credentials masked.
QString describeRequest(const QByteArray &method, const QNetworkRequest &request);
/// A reply body as text; values under password/token/auth keys of a JSON body are masked.
QString describeBody(const QByteArray &body);

/// The mask written in place of a secret.
inline constexpr const char *kMasked = "<hidden>";

} // namespace lumo::console
