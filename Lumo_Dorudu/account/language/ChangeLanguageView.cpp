#include "account/language/ChangeLanguageView.h"

#include "account/AccountStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

using namespace accountstyle;

namespace {

void paintRow(QWidget *w)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(w->rect()), kLanguageRowRadius, kLanguageRowRadius);
    p.fillPath(path, appColor(AppColor::primary));
}

QString localized(const char *key) { return Localization::shared().text(key); }

} // namespace

LanguageCellView::LanguageCellView(LanguageType languageType, const QString &text, QWidget *parent)
    : QWidget(parent),
      m_languageType(languageType),
      m_languageLabel(new LumoDoruduLabel(AppColor::white, text, Qt::AlignLeading, std::nullopt, QRect(),
                                          pick(kLanguageRowFont), 1, this)),
      m_radioButton(new ui::RadioButton(QString(), this))
{
    m_radioButton->setObjectName(QStringLiteral("languageRadioButton"));
    m_radioButton->setTitleHidden(true);
    ui::RadioButtonAppearance look;
    look.selectedIndicatorColor = appColor(AppColor::orange);
    look.unselectedIndicatorColor = appColor(AppColor::white);
    m_radioButton->setAppearance(look);
    // The chooser, not the button, decides the selection.
    m_radioButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_languageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool LanguageCellView::isSelected() const { return m_radioButton->isSelected(); }

void LanguageCellView::setSelected(bool selected) { m_radioButton->setSelected(selected); }

void LanguageCellView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(this);
}

void LanguageCellView::paintEvent(QPaintEvent *) { paintRow(this); }

void LanguageCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize ring = m_radioButton->sizeHint();
    const int labelHeight = qMax(30, m_languageLabel->sizeHint().height());
    const int labelWidth = qMax(0, width() - 3 * kLanguageRowInset - ring.width());
    m_languageLabel->setGeometry(
        visualRect(this, QRect(kLanguageRowInset, (height() - labelHeight) / 2, labelWidth, labelHeight)));
    m_radioButton->setGeometry(visualRect(
        this, QRect(width() - kLanguageRowInset - ring.width(), (height() - ring.height()) / 2, ring.width(),
                    ring.height())));
}

ChangeLanguageView::ChangeLanguageView(QWidget *parent)
    : QWidget(parent),
      m_titleLabel(new LumoDoruduBoldLabel(AppColor::white, localized("Change Language"), Qt::AlignCenter, std::nullopt,
                                           QRect(), pick(kLanguageTitleFont), this)),
      m_english(new LanguageCellView(LanguageType::english, localized("English"), this)),
      m_arabic(new LanguageCellView(LanguageType::arabic, localized("Arabic"), this)),
      m_saveButton(new LumoDoruduButton(localized("Save"), AppColor::white, AppColor::orange, true, false, false,
                                        QRect(), pick(kLanguageSaveFont), kLanguageSaveRadius, kButtonInset, this))
{
    setObjectName(QStringLiteral("ChangeLanguageView"));
    m_titleLabel->setObjectName(QStringLiteral("changeLanguageTitleLabel"));
    m_english->setObjectName(QStringLiteral("englishLanguageCell"));
    m_arabic->setObjectName(QStringLiteral("arabicLanguageCell"));
    m_saveButton->setObjectName(QStringLiteral("saveLanguageButton"));

    // Children sit in the card, which the pop-up centres by its own full width.
    const QPointer<ChangeLanguageView> self(this);
    anchor(m_titleLabel, [self](const QWidget *) {
        const QRect card = self ? self->cardRect() : QRect();
        return QRect(card.x(), pickInt(kLanguageTitleTop), card.width(), kLanguageTitleHeight);
    });
    // Two rows and an empty slot of equal height.
    const QList<LanguageCellView *> rows{m_english, m_arabic};
    for (int i = 0; i < rows.size(); ++i) {
        anchor(rows[i], [self, i](const QWidget *) {
            const QRect card = self ? self->cardRect() : QRect();
            const int side = pickInt(kLanguageRowsSide);
            const int slot = (kLanguageRowsHeight - 2 * kLanguageRowsSpacing) / 3;
            const int top = pickInt(kLanguageTitleTop) + kLanguageTitleHeight + kLanguageRowsTopGap;
            return QRect(card.x() + side, top + i * (slot + kLanguageRowsSpacing), card.width() - 2 * side, slot);
        });
    }
    anchor(m_saveButton, [self](const QWidget *host) {
        const QRect card = self ? self->cardRect() : QRect();
        const int w = pickInt(kLanguageSaveSize);
        const int h = pickInt(kLanguageSaveHeight);
        return QRect(card.x() + (card.width() - w) / 2, host->height() - kLanguageSaveBottom - h, w, h);
    });

    connect(m_english, &LanguageCellView::tapped, this, &ChangeLanguageView::didTapLanguageCell);
    connect(m_arabic, &LanguageCellView::tapped, this, &ChangeLanguageView::didTapLanguageCell);
    connect(m_saveButton, &QAbstractButton::clicked, this, &ChangeLanguageView::handleTapSaveButton);
    selectCurrentLanguage();
}

QSize ChangeLanguageView::sizeHint() const
{
    const int height = int(screenHeight() / pick(kLanguageCardHeightDivisor));
    return {int(screenWidth()), qMax(kLanguageCardMinimumHeight, height)};
}

QRect ChangeLanguageView::cardRect() const
{
    const int inset = qMin(pickInt(kLanguageCardWidthInset), qMax(0, width() - kLanguageCardMinimumWidth));
    return rect().adjusted(inset / 2, 0, -(inset - inset / 2), 0);
}

void ChangeLanguageView::selectCurrentLanguage()
{
    const LanguageType current = LanguageManager::shared().languageType;
    m_english->setSelected(current == LanguageType::english);
    m_arabic->setSelected(current == LanguageType::arabic);
}

void ChangeLanguageView::didTapLanguageCell(LanguageCellView *cell)
{
    m_english->setSelected(false);
    m_arabic->setSelected(false);
    if (cell)
        cell->setSelected(true);
}

void ChangeLanguageView::handleTapSaveButton()
{
    for (LanguageCellView *row : {m_english, m_arabic}) {
        if (!row->isSelected())
            continue;
        if (ChangeLanguageViewProtocol *delegate = changeLanguageViewDelegate.get())
            delegate->didSelectLanguageCell(row);
        if (ui::PopupPresenter::shared().currentContent() == this)
            ui::PopupPresenter::shared().dismiss();
        return;
    }
}

void ChangeLanguageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(cardRect()), kLanguageCardRadius, kLanguageCardRadius);
    p.fillPath(path, appColor(AppColor::primaryLighter));
}

} // namespace lumo
