#include "playback/player/SettingsView.h"

#include "playback/player/PlayerStyle.h"
#include "playback/settings/MovieManager.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

SettingsView::SettingsView(PlayerListViewModel playerListViewModel, QWidget *parent)
    : QWidget(parent), m_playerListViewModel(std::move(playerListViewModel))
{
    setObjectName(QStringLiteral("SettingsView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SettingsView { background: %1; }").arg(appColor(AppColor::background).name()));
    // The panel's texts are shown as written.
    auto *title = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Settings"), Qt::AlignLeading, std::nullopt,
                                          QRect(), playerstyle::titleFontSize(), this);
    m_closeButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("close"), true,
                                                 false, QRect(), 0, this);
    m_closeButton->setObjectName(QStringLiteral("closeSettingsButton"));
    m_closeButton->setFixedSize(playerstyle::kButtonHeight, playerstyle::kButtonHeight);
    auto *resolutions = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Resulotions"), Qt::AlignLeading,
                                                std::nullopt, QRect(), playerstyle::titleFontSize(), this);

    m_radioGroup = new ui::RadioButtonGroup({}, this);
    m_radioGroup->setObjectName(QStringLiteral("resolutionGroup"));
    QStringList titles;
    const MovieInfoPtr info = m_playerListViewModel.movieInfo();
    const qint64 n = info ? qint64(info->qualities().size()) : 0;
    for (qint64 i = 0; i < n; ++i) {
        const std::optional<PlayerViewModel> playing = m_playerListViewModel.makePlayerViewModel(i);
        titles << (playing ? playing->quality.type.value_or(QString()) : QString());
    }
    m_radioGroup->setVertical(true);
    m_radioGroup->setTitles(titles);
    ui::RadioButtonAppearance look;
    look.selectedIndicatorColor = look.selectedTitleColor = appColor(AppColor::orange);
    look.unselectedIndicatorColor = look.unselectedTitleColor = appColor(AppColor::white);
    look.backgroundColor = Qt::transparent;
    m_radioGroup->setAppearance(look);
    m_radioGroup->setSeparatorColor(appColor(AppColor::background));
    m_radioGroup->setButtonHeight(40);
    // A tap on the chosen quality keeps it: "no quality" is nothing the player can play.
    m_radioGroup->setAllowsDeselection(false);
    const qint64 selected = MovieManager::shared().selectedQuality();
    m_radioGroup->setSelectedIndex(selected >= 0 && selected < n ? int(selected) : -1);
    connect(m_radioGroup, &ui::RadioButtonGroup::valueChanged, this, &SettingsView::handleSelectedRadioButton);
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->didTapCloseSettings();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(playerstyle::kEdge, 10, playerstyle::kEdge, playerstyle::kEdge);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(m_closeButton);
    header->addWidget(title, 1);
    layout->addLayout(header);
    layout->addSpacing(20);
    layout->addWidget(resolutions);
    layout->addSpacing(20);
    layout->addWidget(m_radioGroup);
    layout->addStretch(1);
}

void SettingsView::handleSelectedRadioButton(int index)
{
    if (index < 0)
        return;
    if (m_delegate) {
        MovieManager::shared().setIsChanged(false);
        QMetaObject::invokeMethod(this, [this, index] {
            if (m_delegate)
                m_delegate->didSelectQuality(index);
        }, Qt::QueuedConnection);
    }
    MovieManager::shared().setSelectedQuality(index);
}

} // namespace lumo
