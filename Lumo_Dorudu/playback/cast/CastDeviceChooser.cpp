#include "playback/cast/CastDeviceChooser.h"

#include "playback/cast/CastStyle.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace lumo::playback {
namespace {
QPushButton *rowButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(cast_style::kChooserRowHeight);
    button->setFont(themeFont(QString::fromLatin1(fonts::kRegular), cast_style::kRowFontSize));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; padding: 0 8px; border: none; }"
                                         "QPushButton:hover { background: %2; border-radius: 6px; }")
                              .arg(appColor(AppColor::white).name(), withAlpha(appColor(AppColor::white), 0.1).name(QColor::HexArgb)));
    return button;
}
} // namespace

CastDeviceChooser::CastDeviceChooser(cast::SessionManager *sessionManager, cast::CastDiscovery *discovery, QWidget *parent)
    : QWidget(parent), m_sessionManager(sessionManager), m_discovery(discovery)
{
    setObjectName(QStringLiteral("castDeviceChooser"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("castDeviceChooserCard"));
    m_card->setFixedWidth(cast_style::kChooserWidth);
    m_card->setAutoFillBackground(true);
    QPalette palette = m_card->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::primaryLighter));
    m_card->setPalette(palette);
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(cast_style::kChooserPadding, cast_style::kChooserPadding,
                               cast_style::kChooserPadding, cast_style::kChooserPadding);
    // Device names are whatever the devices on the network call themselves: shown as typed.
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("castChooserTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(themeFont(QString::fromLatin1(fonts::kBold), cast_style::kTitleFontSize));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(appColor(AppColor::white).name()));
    layout->addWidget(m_title);
    m_status = new QLabel(m_card);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setObjectName(QStringLiteral("castChooserStatus"));
    m_status->setWordWrap(true);
    m_status->setFont(themeFont(QString::fromLatin1(fonts::kRegular), cast_style::kRowFontSize));
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(appColor(AppColor::lightGrey).name()));
    layout->addWidget(m_status);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(2);
    layout->addLayout(m_rows);
    auto *cancel = rowButton(ui::localizedText(QStringLiteral("Cancel")), QStringLiteral("castChooserCancel"), m_card);
    connect(cancel, &QPushButton::clicked, this, &CastDeviceChooser::finish);
    layout->addWidget(cancel);

    if (m_discovery) {
        connect(m_discovery, &cast::CastDiscovery::devicesChanged, this, &CastDeviceChooser::rebuild);
        connect(m_discovery, &cast::CastDiscovery::searchFinished, this, &CastDeviceChooser::rebuild);
    }
}

void CastDeviceChooser::open()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    if (m_discovery && !(m_sessionManager && m_sessionManager->isBusy()))
        m_discovery->start();
    rebuild();
}

void CastDeviceChooser::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_sessionManager && m_sessionManager->isBusy()) {
        cast::CastSession *session = m_sessionManager->currentSession();
        m_title->setText(session ? session->device().friendlyName : ui::localizedText(QStringLiteral("Connecting…")));
        m_status->setText(ui::localizedText(QStringLiteral("Casting to this receiver")));
        auto *stop = rowButton(ui::localizedText(QStringLiteral("Stop Casting")), QStringLiteral("castChooserStop"), m_card);
        connect(stop, &QPushButton::clicked, this, [this] {
            if (m_sessionManager)
                m_sessionManager->endSessionAndStopCasting(true);
            finish();
        });
        m_rows->addWidget(stop);
    } else {
        m_title->setText(ui::localizedText(QStringLiteral("Cast to")));
        const QList<cast::CastDevice> devices = m_discovery ? m_discovery->devices() : QList<cast::CastDevice>();
        const bool searching = m_discovery && m_discovery->state() == cast::CastDiscovery::State::Searching;
        if (!devices.isEmpty())
            m_status->clear();
        else if (searching)
            m_status->setText(ui::localizedText(QStringLiteral("Searching for receivers…")));
        else
            m_status->setText(ui::localizedText(QStringLiteral("No receiver found on this network")));
        m_status->setVisible(!m_status->text().isEmpty());
        for (int i = 0; i < devices.size(); ++i) {
            const cast::CastDevice device = devices.at(i);
            auto *row = rowButton(device.friendlyName, QStringLiteral("castDevice_%1").arg(i), m_card);
            connect(row, &QPushButton::clicked, this, [this, device] {
                if (m_sessionManager)
                    m_sessionManager->startSession(device);
                finish();
            });
            m_rows->addWidget(row);
        }
    }
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void CastDeviceChooser::finish()
{
    if (m_discovery)
        m_discovery->stop();
    hide();
    emit closed();
}

void CastDeviceChooser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(appColor(AppColor::black), 0.5));
}

void CastDeviceChooser::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the card dismisses the chooser, as with any pop-up.
    if (!m_card->geometry().contains(event->position().toPoint()))
        finish();
}

} // namespace lumo::playback
