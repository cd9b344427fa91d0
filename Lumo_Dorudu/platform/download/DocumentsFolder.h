#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace lumo::download {

/// The application's documents folder, where downloaded files live (created on first use).
/// Empty when it cannot be made.
QString documentsFolder();
/// Points the documents folder elsewhere (a test's own folder); an empty path returns to the default.
void setDocumentsFolder(const QString &path);

/// The address of a new file "<UUID><extension>" in the documents folder (upper-case 8-4-4-4-12).
QUrl newDocumentsFileUrl(const QString &extension);

/// A file address in its stored text form: "file:///…".
QString fileUrlText(const QUrl &url);

/// A stored file field as a local path: a text with a scheme is read as an address (only a
/// "file:" one names a local file), any other text is a path as it stands, whatever characters
/// it holds ('#', '?', '%'). Nothing when the text is absent, empty or names no local file.
std::optional<QString> localPathOfField(const std::optional<QString> &field);

/// The last path component of a stored file field, read as `localPathOfField` reads it
/// (empty when there is none).
QString fileNameOfField(const std::optional<QString> &field);

} // namespace lumo::download
