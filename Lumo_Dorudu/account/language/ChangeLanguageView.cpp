#include "account/language/ChangeLanguageView.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/components/PopupPresenter.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

LanguageCellView::LanguageCellView(LanguageType languageType, const QString &title, QWidget *parent)
    : QWidget(parent), m_languageType(languageType)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    auto *radio = new QRadioButton(this);
    // The chooser decides which row is on; the rows do not group themselves.
    radio->setAutoExclusive(false);
    radio->setObjectName(QStringLiteral("languageRadioButton"));
    m_radioButton = radio;
    m_languageLabel = new LumoDoruduLabel(AppColor::white, title, Qt::AlignLeading, std::nullopt, QRect(), 16, 1, this);
    layout->addWidget(radio);
    layout->addWidget(m_languageLabel, 1);
    connect(radio, &QAbstractButton::clicked, this, &LanguageCellView::tapped);
}

bool LanguageCellView::isSelected() const { return m_radioButton->isChecked(); }

void LanguageCellView::setSelected(bool selected) { m_radioButton->setChecked(selected); }

void LanguageCellView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit tapped();
}

ChangeLanguageView::ChangeLanguageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangeLanguageView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::primary));
    setPalette(palette);

    const Localization &l10n = Localization::shared();
    auto *title = new LumoDoruduBoldLabel(AppColor::white, l10n.text("Change Language"), Qt::AlignCenter, std::nullopt,
                                          QRect(), 18, this);
    m_english = new LanguageCellView(LanguageType::english, l10n.text("English"), this);
    m_english->setObjectName(QStringLiteral("englishLanguageCell"));
    m_arabic = new LanguageCellView(LanguageType::arabic, l10n.text("Arabic"), this);
    m_arabic->setObjectName(QStringLiteral("arabicLanguageCell"));
    m_saveButton = new LumoDoruduButton(l10n.text("Save"), AppColor::white, AppColor::orange, true, false, false, QRect(),
                                        16, 14, 5, this);
    m_saveButton->setObjectName(QStringLiteral("saveLanguageButton"));
    m_saveButton->setMinimumHeight(44);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 24);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(m_english);
    layout->addWidget(m_arabic);
    layout->addWidget(m_saveButton);
    setMinimumHeight(250);

    connect(m_english, &LanguageCellView::tapped, this, [this] { select(m_english); });
    connect(m_arabic, &LanguageCellView::tapped, this, [this] { select(m_arabic); });
    connect(m_saveButton, &QAbstractButton::clicked, this, &ChangeLanguageView::handleTapSaveButton);
}

void ChangeLanguageView::select(LanguageCellView *cell)
{
    m_english->setSelected(cell == m_english);
    m_arabic->setSelected(cell == m_arabic);
}

void ChangeLanguageView::handleTapSaveButton()
{
    LanguageCellView *chosen = m_english->isSelected() ? m_english : m_arabic->isSelected() ? m_arabic : nullptr;
    if (!chosen)
        return;
    if (ChangeLanguageViewProtocol *delegate = changeLanguageViewDelegate.get())
        delegate->didSelectLanguageCell(chosen);
    if (ui::PopupPresenter::shared().currentContent() == this)
        ui::PopupPresenter::shared().dismiss();
}

} // namespace lumo
