#pragma once

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The chat partner.
struct UserForChat {
    qint64 userId = 0;
    QString userName;
};

/// The messages with one partner, page by page.
struct UserMessageViewModel {
    qint64 messageFromId = 0;
    qint64 pageNumber = 1;
    std::vector<QString> messages;
    std::vector<QString> newMessagesAdded;
};

/// The one-to-one chat with another viewer.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class UserMessageViewController : public ParentViewController {
public:
    explicit UserMessageViewController(UserForChat userForChat, UserMessageViewModel viewModel, QObject *parent = nullptr)
        : ParentViewController(parent), userForChat(std::move(userForChat)), viewModel(std::move(viewModel))
    {
        setObjectName(QStringLiteral("UserMessageViewController"));
        setTitle(this->userForChat.userName);
    }

    UserForChat userForChat;
    UserMessageViewModel viewModel;
};

} // namespace lumo
