#pragma once

#include "shell/base/RouterProtocols.h"
#include "shell/helpers/SendGuard.h"

#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduLabel;
class LumoDoruduTextField;
class LumoDoruduTextView;

/// Receives the pair a viewer submits in the add-request form.
class RequestTypeProtocol {
public:
    virtual ~RequestTypeProtocol() = default;
    virtual void didTapAddRequest(const QString &imdb, const QString &details) = 0;
};

/// The "Request Form": an IMDB identifier and details; "Request" is enabled once both hold text,
/// and not again until the request it sent has been answered.
class AddRequestView : public QWidget {
    Q_OBJECT
public:
    explicit AddRequestView(QWidget *parent = nullptr);

    WeakDelegate<RequestTypeProtocol> delegate;
    bool isSendRequestValid() const { return m_valid; }

    LumoDoruduTextField *imdbTextField() const { return m_imdb; }
    LumoDoruduTextView *detailsTextView() const { return m_details; }
    LumoDoruduButton *requestButton() const { return m_request; }

    void handleTextFieldChanged();
    void textViewDidChange();
    void handleTapAddRequest();
    /// The request sent by "Request" was answered; the form takes taps again, its text kept.
    void sendDidEnd();
    bool isSending() const { return m_sending.isSending(); }

    /// The form has one fixed size; its layout must not offer another height for a width.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void validate();

    LumoDoruduBoldLabel *m_title;
    LumoDoruduLabel *m_imdbLabel;
    LumoDoruduTextField *m_imdb;
    LumoDoruduLabel *m_detailsLabel;
    LumoDoruduTextView *m_details;
    LumoDoruduButton *m_request;
    bool m_valid = false;
    SendGuard m_sending;
    bool m_focusGiven = false;
};

} // namespace lumo
