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

/// A stored file field (a file URL text or a bare path) as a local path; nothing when the text
/// is absent, empty or names no local file.
std::optional<QString> localPathOfField(const std::optional<QString> &field);

/// The last path component of a stored file field (empty when there is none).
QString fileNameOfField(const std::optional<QString> &field);

} // namespace lumo::download
