#include "shell/widgets/LumoDoruduTextField.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/ImageView.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QStyle>

namespace lumo {
namespace {

// The platform's light grey used for placeholders and field icons.
const QColor kSystemLightGrey(170, 170, 170);

// Text and placeholder start on the interface's reading side, as the phone's natural alignment
// does. Qt would follow the text's own direction: a Latin title in the Arabic interface would sit
// on the left, flush against the edge away from the icon.
void alignNaturally(QLineEdit *field)
{
    field->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (field->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace

LumoDoruduTextField::LumoDoruduTextField(const std::optional<QString> &placeholder, AppColor textColor,
                                         AppColor backgroundColor, const std::optional<QString> &iconName,
                                         ReturnKeyType returnKeyType, double cornerRadius, int containerWidth,
                                         QWidget *parent)
    : QLineEdit(parent)
    , m_icon(iconName)
    , m_returnKeyType(returnKeyType)
    , m_background(appColor(backgroundColor))
    , m_radius(cornerRadius)
{
    setPlaceholderText(placeholder.value_or(QString()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, kSystemLightGrey);
    palette.setColor(QPalette::Text, appColor(textColor));
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setFrame(false);
    setFont(themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)), inputFontSize()));
    alignNaturally(this);

    m_containerWidth = containerWidth;
    if (m_icon) {
        m_leftView = new QWidget(this);
        m_leftView->setObjectName(QStringLiteral("textFieldLeftView"));
        m_leftView->resize(containerWidth, containerWidth);
        auto *image = new ui::ImageView(m_leftView);
        image->setObjectName(QStringLiteral("textFieldIcon"));
        image->setContentMode(ui::ImageView::ContentMode::AspectFit);
        const QRect frame = iconFrame(containerWidth);
        image->setGeometry(frame);
        image->setImage(tintedTemplate(ui::namedImage(*m_icon, frame.size()), kSystemLightGrey));
        setTextMargins(containerWidth, 0, 0, 0);
    }
}

QRect LumoDoruduTextField::iconFrame(int containerWidth)
{
    return QRect(theme::kTextFieldIconX, theme::kTextFieldIconY, containerWidth / 2, containerWidth / 2);
}

void LumoDoruduTextField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        paintRoundedBackground(this, painter, m_background, m_radius);
    }
    QLineEdit::paintEvent(event);
}

void LumoDoruduTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateRoundedMask(this, m_radius, true);
    alignNaturally(this);
    if (m_leftView) {
        // The left view sits on the leading side, centred vertically.
        const QRect logical(0, (height() - m_containerWidth) / 2, m_containerWidth, m_containerWidth);
        m_leftView->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
        if (isRightToLeft())
            setTextMargins(0, 0, m_containerWidth, 0);
        else
            setTextMargins(m_containerWidth, 0, 0, 0);
    }
}

} // namespace lumo
