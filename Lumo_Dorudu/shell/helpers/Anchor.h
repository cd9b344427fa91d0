#pragma once

#include <QtCore/QRect>

#include <functional>

class QWidget;

namespace lumo {

/// Computes a widget's frame from its host (the parent it was anchored in).
using AnchorRule = std::function<QRect(const QWidget *host)>;

/// Keeps `widget` at the frame `rule` gives for its parent: now, and again whenever the parent is
/// resized or changes layout direction. The rule is held by the widget itself, so it ends with
/// the widget, when the widget moves to another parent, or on a later anchor()/removeAnchor().
/// A label with text is never given less than one line of its font: a shorter frame grows about
/// its middle, kept inside the host where the host is tall enough.
void anchor(QWidget *widget, AnchorRule rule);
/// Drops the rule of `widget`; its frame stays as it is.
void removeAnchor(QWidget *widget);
/// Whether `widget` currently follows a rule.
bool isAnchored(const QWidget *widget);

/// `logical` (laid out left to right, x measured from the leading edge) mirrored for `host`'s
/// layout direction, so leading/trailing placements follow right-to-left languages.
QRect visualRect(const QWidget *host, const QRect &logical);

/// A `size` frame centred in `host`, moved by `offset`.
QRect centeredIn(const QWidget *host, QSize size, QPoint offset = {});

} // namespace lumo
