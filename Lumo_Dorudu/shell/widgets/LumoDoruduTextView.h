#pragma once

#include "shell/theme/AppColor.h"

#include <QtWidgets/QPlainTextEdit>

namespace lumo {

class LumoDoruduLabel;

/// The multi-line text input with a placeholder label. It does not hide the placeholder itself:
/// the screen hides `placeholderLabel` whenever the text has at least one character.
class LumoDoruduTextView : public QPlainTextEdit {
    Q_OBJECT

public:
    LumoDoruduTextView(const QString &placeholder, AppColor textColor, AppColor backgroundColor,
                       double cornerRadius, QWidget *parent = nullptr);

    LumoDoruduLabel *placeholderLabel() const { return m_placeholderLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduLabel *m_placeholderLabel;
    QColor m_background;
    double m_radius;
};

} // namespace lumo
