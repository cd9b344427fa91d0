#pragma once

#include "support/ScriptedService.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace lumo::test {

/// A 4x4 image of one colour.
inline QImage solidImage(const QColor &colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

/// The colour of "/item<n>.png", different for neighbouring n.
inline QColor itemColour(int n)
{
    return QColor::fromRgb((n * 37) % 256, (n * 91) % 256, (n * 53 + 100) % 256);
}

/// Makes `service` an image host: "/<colour>.png" answers a 4x4 PNG of that colour ("/red.png"),
/// "/item<n>.png" one of itemColour(n); "?delay=<ms>" holds the answer back; "/missing.png" gives
/// 404 with a PNG body; "/garbage.png" gives 200 with bytes that are no image.
inline void serveImages(ScriptedService &service)
{
    service.setHandler([](const RecordedRequest &request) {
        Reply reply{.status = 200, .contentType = "image/png"};
        reply.delayMs = request.query.queryItemValue(QStringLiteral("delay")).toInt();
        if (request.path == QLatin1String("/garbage.png")) {
            reply.body = "this is not an image";
            return reply;
        }
        const QString name = request.path.mid(1).section(QLatin1Char('.'), 0, 0);
        QColor colour(name);
        if (name.startsWith(QLatin1String("item")))
            colour = itemColour(name.mid(4).toInt());
        if (request.path == QLatin1String("/missing.png")) {
            reply.status = 404;
            colour = Qt::magenta;
        }
        reply.body.clear();
        QBuffer png(&reply.body);
        png.open(QIODevice::WriteOnly);
        solidImage(colour).save(&png, "PNG");
        return reply;
    });
}

/// A scripted service that is an image host from the start.
class ImageHost : public ScriptedService {
public:
    ImageHost() { serveImages(*this); }
};

} // namespace lumo::test
