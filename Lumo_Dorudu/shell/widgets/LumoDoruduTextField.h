#pragma once

#include "shell/theme/AppColor.h"

#include <QtWidgets/QLineEdit>

#include <optional>

namespace lumo {

/// What the return key of the on-screen keyboard says; kept for the forms that choose it.
enum class ReturnKeyType { defaultKey, go, next, done, search, send };

/// The styled text field, with an optional icon in a square container on its leading side.
class LumoDoruduTextField : public QLineEdit {
    Q_OBJECT

public:
    /// No left view without `iconName`, whatever `containerWidth` is. Font: the Arabic face in
    /// Arabic, else the regular face, 16 points on a phone and 20 on a tablet.
    LumoDoruduTextField(const std::optional<QString> &placeholder, AppColor textColor, AppColor backgroundColor,
                        const std::optional<QString> &iconName, ReturnKeyType returnKeyType, double cornerRadius,
                        int containerWidth, QWidget *parent = nullptr);

    std::optional<QString> icon() const { return m_icon; }
    int containerWidth() const { return m_containerWidth; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    /// The icon container, or nullptr when the field has no icon.
    QWidget *leftView() const { return m_leftView; }
    /// The frame of the left icon inside its container.
    static QRect iconFrame(int containerWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<QString> m_icon;
    int m_containerWidth = 0;
    ReturnKeyType m_returnKeyType;
    QColor m_background;
    double m_radius;
    QWidget *m_leftView = nullptr;
};

} // namespace lumo
