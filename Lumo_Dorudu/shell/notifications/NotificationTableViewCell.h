#pragma once

#include "platform/ui/lists/ReusableCell.h"
#include "shell/notifications/NotificationListViewModel.h"
#include "shell/base/RouterProtocols.h"

#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// One notification card: poster, title, relative age and text. A tap anywhere on the card goes
/// to the delegate.
class NotificationTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit NotificationTableViewCell(QWidget *parent = nullptr);

    /// The card's height: 110, or taller when a line each of title, date and body would not fit
    /// (the tablet's larger text, the Arabic face's tall lines).
    static int rowHeight();

    WeakDelegate<NotificationDelegate> delegate;

    const std::optional<NotificationViewModel> &didReceivedNotificationViewModel() const { return m_viewModel; }
    /// Fills the card; with nothing the texts are emptied and the age is that of now.
    void setDidReceivedNotificationViewModel(std::optional<NotificationViewModel> viewModel);

    LumoDoruduImageView *posterImageView() const { return m_poster; }
    LumoDoruduBoldLabel *titleLabel() const { return m_title; }
    LumoDoruduLabel *dateLabel() const { return m_date; }
    LumoDoruduLabel *bodyLabel() const { return m_body; }

    void handleTappedNotification();
    void prepareForReuse() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutCard();

    std::optional<NotificationViewModel> m_viewModel;
    LumoDoruduImageView *m_poster;
    LumoDoruduBoldLabel *m_title;
    LumoDoruduLabel *m_date;
    LumoDoruduLabel *m_body;
};

} // namespace lumo
