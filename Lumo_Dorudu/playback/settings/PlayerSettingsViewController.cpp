/*
 * Builds the player settings screen: the quality choice, the family-mode view and the subtitle
 * block stacked in a scroll area, with a Save button pinned below it. MovieQualityOptionView takes
 * its starting selection from the settings view model and stores nothing itself.
 * handleTapSaveButton passes the selected index back to that view model's saveQuality. The
 * controller keeps the settings view model for its lifetime, while the subtitle view model is
 * moved into SubtitleSettingsView when the view loads.
 */
#include "playback/settings/PlayerSettingsViewController.h"

#include "account/family/FamilyModeView.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "playback/settings/PlayerSettingsStyle.h"
#include "playback/settings/SubtitleSettingsView.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace lumo {

using namespace playersettingsstyle;

// --- Quality choice ---------------------------------------------------------------------------

MovieQualityOptionView::MovieQualityOptionView(const PlayerSettingsViewModelType &viewModel, QWidget *parent)
    : QWidget(parent),
      m_titleLabel(new LumoDoruduBoldLabel(AppColor::orange,
                                           Localization::shared().text("Please select movie quality for player"),
                                           Qt::AlignLeading, std::nullopt, QRect(), kQualityTitleFont, this)),
      m_groupRadioButtons(new ui::RadioButtonGroup(viewModel.qualityItems(), this))
{
    // The names assume button 0 is low and button 1 is high in the view model's item order.
    setObjectName(QStringLiteral("movieQualityOptionView"));
    m_titleLabel->setObjectName(QStringLiteral("movieQualityTitleLabel"));
    m_groupRadioButtons->setObjectName(QStringLiteral("movieQualityGroup"));
    m_groupRadioButtons->button(0)->setObjectName(QStringLiteral("lowQualityButton"));
    m_groupRadioButtons->button(1)->setObjectName(QStringLiteral("highQualityButton"));
    // Horizontal, so the two choices sit side by side in one row.
    m_groupRadioButtons->setVertical(false);
    ui::RadioButtonAppearance look;
    look.selectedTitleColor = look.selectedIndicatorColor = appColor(AppColor::orange);
    look.unselectedTitleColor = look.unselectedIndicatorColor = appColor(AppColor::white);
    look.backgroundColor = appColor(AppColor::primary);
    m_groupRadioButtons->setAppearance(look);
    // pickInt chooses by device idiom: 40 on phone, 50 on tablet.
    m_groupRadioButtons->setButtonHeight(pickInt(kQualityButtonHeight));
    // "No default quality" is nothing Save could store.
    m_groupRadioButtons->setAllowsDeselection(false);

    auto *stack = new QVBoxLayout(this);
    // Side margins add block edge and row margin, 10 + 20 = 30 each side; 5 top and bottom.
    stack->setContentsMargins(kBlockEdge + kRowMargin, kBlockTopBottom, kBlockEdge + kRowMargin, kBlockTopBottom);
    stack->setSpacing(kQualitySpacing);
    stack->addWidget(m_titleLabel);
    stack->addWidget(m_groupRadioButtons);
    // The stretch absorbs height beyond the minimum so the title and buttons stay at the top.
    stack->addStretch(1);

    // Set last, after appearance and layout; nothing in this class is connected to selection
    // changes, so this stores nothing.
    m_groupRadioButtons->setSelectedIndex(viewModel.storedQualityIndex());
}

// --- Screen -----------------------------------------------------------------------------------

PlayerSettingsViewController::PlayerSettingsViewController(
    std::unique_ptr<PlayerSettingsViewModelType> playerSettingsVM,
    std::unique_ptr<SubtitleSettingsViewModelType> subtitleVM, QObject *parent)
    : ParentViewController(parent),
      m_playerSettingsVM(playerSettingsVM ? std::move(playerSettingsVM) : std::make_unique<PlayerSettingsViewModel>()),
      m_subtitleVM(std::move(subtitleVM))
{
    // A null settings model was replaced by a default PlayerSettingsViewModel above, so
    // m_playerSettingsVM is never null; a null subtitle model is passed on unchanged.
    setObjectName(QStringLiteral("PlayerSettingsViewController"));
}

PlayerSettingsViewController::~PlayerSettingsViewController() = default;

LumoDoruduButton *PlayerSettingsViewController::saveButton() const { return m_saveButton; }
QScrollArea *PlayerSettingsViewController::scrollView() const { return m_scrollView; }
MovieQualityOptionView *PlayerSettingsViewController::movieQualityOptionView() const
{
    return m_movieQualityOptionView;
}
FamilyModeView *PlayerSettingsViewController::familyModeView() const { return m_familyModeView; }
SubtitleSettingsView *PlayerSettingsViewController::subTitleSettingsView() const { return m_subTitleSettingsView; }

void PlayerSettingsViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();

    // Frameless and vertical-only; widgetResizable makes the content follow the viewport width,
    // and the unfilled viewport lets the screen background show.
    m_scrollView = new QScrollArea(root);
    m_scrollView->setObjectName(QStringLiteral("playerSettingsScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("playerSettingsContent"));
    content->setAutoFillBackground(false);
    m_movieQualityOptionView = new MovieQualityOptionView(*m_playerSettingsVM, content);
    m_familyModeView = new FamilyModeView(content);
    // Moves the subtitle model into its view; m_subtitleVM is empty afterwards, so a second load
    // would hand over an empty pointer.
    m_subTitleSettingsView = new SubtitleSettingsView(std::move(m_subtitleVM), content);
    // At least their designed heights; taller when a language's text needs it.
    m_movieQualityOptionView->setMinimumHeight(kQualityHeight);
    // Fixed at the larger of 40 and the size hint: a hint of 52 gives 52.
    m_familyModeView->setFixedHeight(std::max(kFamilyModeHeight, m_familyModeView->minimumSizeHint().height()));
    m_subTitleSettingsView->setMinimumHeight(kSubtitleHeight);
    // The gaps count in the scrolled height, so the last block can always be scrolled into view.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBlockGap);
    column->addWidget(m_movieQualityOptionView);
    column->addWidget(m_familyModeView);
    column->addWidget(m_subTitleSettingsView);
    column->addStretch(1);
    m_scrollView->setWidget(content);

    ui::NavigationController *nav = navigationController();
    // Below the navigation bar plus 20 when inside a navigation controller; otherwise just 20.
    const int top = (nav ? nav->navigationBar()->height() : 0) + kScrollTop;
    // Recomputed from the host: a 375x667 root with a 44 bar gives top 64 and rect (20, 64, 335,
    // 503); qMax stops negative sizes on tiny hosts.
    anchor(m_scrollView, [top](const QWidget *host) {
        return QRect(kScrollSide, top, qMax(0, host->width() - 2 * kScrollSide),
                     qMax(0, host->height() - top - kScrollBottom));
    });

    m_saveButton = new LumoDoruduButton(Localization::shared().text("Save"), AppColor::white, AppColor::orange, true,
                                        false, false, QRect(), kSaveFont, kSaveRadius, kSaveInset, root);
    m_saveButton->setObjectName(QStringLiteral("savePlayerSettingsButton"));
    // Centred, bottom 40 above the root's bottom, inside the 100-point gap left under the scroll
    // area: a 375x667 root gives (107, 587, 160, 40).
    anchor(m_saveButton, [](const QWidget *host) {
        return QRect((host->width() - kSaveSize.width()) / 2, host->height() - kSaveBottom - kSaveSize.height(),
                     kSaveSize.width(), kSaveSize.height());
    });
    // Widgets added to an already shown parent stay hidden until shown, so both are shown here.
    m_scrollView->show();
    m_saveButton->show();
    connect(m_saveButton, &QAbstractButton::clicked, this, &PlayerSettingsViewController::handleTapSaveButton);
}

void PlayerSettingsViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // The title is set on every appearance, and only when a navigation controller hosts the
    // screen.
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, Localization::shared().text("Player Settings"));
}

void PlayerSettingsViewController::handleTapSaveButton()
{
    // The option view exists only after viewDidLoad, and the QPointer clears if it is destroyed,
    // so an early tap saves nothing. Only the quality is saved here.
    if (m_movieQualityOptionView)
        m_playerSettingsVM->saveQuality(m_movieQualityOptionView->groupRadioButtons()->selectedIndex());
}

} // namespace lumo
