#include "account/family/FamilyModeView.h"

#include "account/AccountStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/Switch.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtWidgets/QHBoxLayout>

namespace lumo {

using namespace accountstyle;

FamilyModeView::FamilyModeView(QWidget *parent)
    : QWidget(parent),
      m_titleLabel(new LumoDoruduBoldLabel(AppColor::orange, Localization::shared().text("Family mode"),
                                           Qt::AlignLeading, std::nullopt, QRect(), kFamilyTitleFont, this)),
      m_familyModeSwitch(new ui::Switch(this))
{
    setObjectName(QStringLiteral("familyModeView"));
    m_titleLabel->setObjectName(QStringLiteral("familyModeTitleLabel"));
    m_familyModeSwitch->setObjectName(QStringLiteral("familyModeSwitch"));
    m_familyModeSwitch->setThumbTintColor(appColor(AppColor::white));
    m_familyModeSwitch->setOnTintColor(appColor(AppColor::orange));

    auto *stack = new QHBoxLayout(this);
    stack->setContentsMargins(10 + 20, 5, 10 + 20, 5);
    stack->setSpacing(10);
    stack->addWidget(m_titleLabel);
    stack->addStretch(1);
    stack->addWidget(m_familyModeSwitch, 0, Qt::AlignVCenter);

    m_familyModeSwitch->setChecked(isFamilyModeOn());
    // Only a viewer's tap stores; building the row does not.
    connect(m_familyModeSwitch, &QAbstractButton::clicked, this, &FamilyModeView::handleEnableFamilyModelWithSwitchView);
}

bool FamilyModeView::isFamilyModeOn()
{
    return DefaultsStore::standard().flag(QString::fromLatin1(kFamilyModeKey), false);
}

void FamilyModeView::handleEnableFamilyModelWithSwitchView()
{
    DefaultsStore::standard().setValue(QString::fromLatin1(kFamilyModeKey), m_familyModeSwitch->isChecked());
}

} // namespace lumo
