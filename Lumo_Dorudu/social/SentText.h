#pragma once

#include <QtCore/QString>

namespace lumo {

class ParentViewController;

/// The longest comment, chat message or request reply, in characters. Every parameter travels in
/// the request's address, which services take up to about 8,000 bytes; a character may take nine
/// there (three UTF-8 bytes, each percent-encoded), so 800 characters fit in any script with room
/// for the rest of the address.
inline constexpr int kMaxSentTextLength = 800;

/// Whether `text` is longer than kMaxSentTextLength.
bool isTooLongToSend(const QString &text);

/// The message that tells the viewer the limit, in their language.
QString tooLongToSendMessage();

/// When `text` is too long, tells the viewer so on `screen` (an alert) and returns true; the
/// caller then sends nothing and keeps the text where it is.
bool showIfTooLong(ParentViewController *screen, const QString &text);

} // namespace lumo
