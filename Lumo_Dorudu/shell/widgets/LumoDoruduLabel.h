#pragma once

#include "shell/theme/AppColor.h"

#include <QtCore/QRect>
#include <QtWidgets/QLabel>

#include <optional>

namespace lumo {

/// The padded label: the application's fonts, unlimited lines, text drawn inset by `padding`.
/// Its text is plain text (Qt::PlainText), shown as typed; a label meant for markup of our own
/// asks for Qt::RichText where it is made and escapes every text it embeds.
class LumoDoruduLabel : public QLabel {
    Q_OBJECT

public:
    /// `alignment` is horizontal (Qt::AlignLeading for natural); `alpha` applies to the text colour.
    /// The font rule: `fontName` when given, the Arabic face in Arabic, else the regular face;
    /// the size grows by the tablet factor.
    LumoDoruduLabel(AppColor color, const QString &text, Qt::Alignment alignment,
                    const std::optional<QString> &fontName, const QRect &frame, double fontSize, double alpha,
                    QWidget *parent = nullptr);

    /// The same inset on all four sides; the intrinsic size grows by twice it in both directions.
    int padding() const { return m_padding; }
    void setPadding(int padding);

private:
    int m_padding = 0;
};

/// The most used label: like LumoDoruduLabel without padding or alpha, "Avenir" outside Arabic.
/// Plain text as well.
class LumoDoruduBoldLabel : public QLabel {
    Q_OBJECT

public:
    LumoDoruduBoldLabel(AppColor color, const QString &text, Qt::Alignment alignment,
                        const std::optional<QString> &fontName, const QRect &frame, double fontSize,
                        QWidget *parent = nullptr);
};

/// Puts `spacing` points between the lines of the label's current text, over the whole text (it
/// becomes rich text, with the text escaped). A label without text is left as it is; text set
/// later replaces it, spacing and all, and is taken as markup unless the label is set back to
/// Qt::PlainText first.
void setLineSpacing(QLabel *label, double spacing);

/// `height`, or one line of `label`'s font (with its margins) when that is taller. Heights given
/// in points were chosen for faces whose labels draw past their bounds; a label here cuts what it
/// cannot hold, so a frame or fixed height of a one-line label goes through this.
int atLeastOneLine(const QLabel *label, int height);

/// One line of the bold label face at `fontSize` points (times 1.4 on a tablet), in the current
/// language: for heights worked out before the label exists.
int boldLabelLineHeight(double fontSize);
/// The same for the regular label face.
int labelLineHeight(double fontSize);

} // namespace lumo
