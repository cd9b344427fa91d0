#pragma once

#include "platform/cast/CastDiscovery.h"
#include "platform/cast/SessionManager.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QVBoxLayout;

namespace lumo::playback {

/// The cast button's device chooser: a card over the player that lists the receivers found,
/// starts a session with the one tapped, or offers to stop casting while a session runs. It
/// closes itself once a choice is made.
class CastDeviceChooser : public QWidget {
    Q_OBJECT
public:
    CastDeviceChooser(cast::SessionManager *sessionManager, cast::CastDiscovery *discovery, QWidget *parent);

    /// Shows the chooser over its parent and searches afresh.
    void open();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void finish();

    QPointer<cast::SessionManager> m_sessionManager;
    QPointer<cast::CastDiscovery> m_discovery;
    QWidget *m_card;
    QLabel *m_title;
    QLabel *m_status;
    QVBoxLayout *m_rows;
};

} // namespace lumo::playback
