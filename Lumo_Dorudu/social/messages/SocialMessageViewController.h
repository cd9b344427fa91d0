#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "social/messages/MessageViewModels.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;

/// Told which room the viewer picked.
class MessageRoomDelegate {
public:
    virtual ~MessageRoomDelegate() = default;
    virtual void didSelectRoom(const SocialMessageViewModel &room) = 0;
};

/// One room: the other user's round picture, name, the latest message and its date as sent.
class SocialMessageCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit SocialMessageCell(QWidget *parent = nullptr);

    /// Configures the row; nothing for an absent room.
    void setDidReceivedMessage(const std::optional<SocialMessageViewModel> &room);
    const std::optional<SocialMessageViewModel> &didReceivedMessage() const { return m_room; }

    LumoDoruduImageView *profileImageView = nullptr;
    LumoDoruduBoldLabel *nickNameLabel = nullptr;
    LumoDoruduBoldLabel *messageLabel = nullptr;
    LumoDoruduBoldLabel *createAtLabel = nullptr;

    /// Name, gaps and the message's wrapped height.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textX() const;
    /// The name's and the date's rows: their designed heights, or a line of their fonts when taller.
    int nameHeight() const;
    int dateHeight() const;
    std::optional<SocialMessageViewModel> m_room;
};

/// One section per room, in the order received.
class SocialMessageDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SocialMessageDataSource();
    ~SocialMessageDataSource() override;

    const SocialMessageListViewModel *socialMessageListViewModel = nullptr;
    MessageRoomDelegate *delegate = nullptr;

    int numberOfSections(ui::TableView *) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    int heightForFooter(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *, int) override;
    QWidget *viewForFooter(ui::TableView *, int) override;
    void didSelectRow(ui::TableView *table, const ui::IndexPath &path) override;

private:
    std::optional<SocialMessageViewModel> room(int section) const;
    std::unique_ptr<SocialMessageCell> m_sizingCell;
};

/// "Rooms": the viewer's conversations, newest first; a row opens the chat with that user.
/// Further pages come as the list is scrolled to its end.
class SocialMessageViewController : public ParentViewController,
                                    public MessageRoomDelegate,
                                    public IllustrationProtocol {
    Q_OBJECT

public:
    explicit SocialMessageViewController(QObject *parent = nullptr);
    ~SocialMessageViewController() override;

    ui::TableView *tableView() const { return m_tableView; }
    const SocialMessageListViewModel &socialMessageListViewModel() const { return m_viewModel; }
    SocialMessageDataSource &dataSource() { return m_dataSource; }

    void didSelectRoom(const SocialMessageViewModel &room) override;
    void didTapTryAgain() override;
    void loadMoreRooms();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void load();
    void handleRoomsResult(std::optional<NetworkError> error);

    QPointer<ui::TableView> m_tableView;
    SocialMessageListViewModel m_viewModel;
    SocialMessageDataSource m_dataSource;
};

} // namespace lumo
