// Feeds arbitrary bytes to the cast sender's frame reader, as a hostile receiver could send them,
// in two pieces split at the first byte's value, and reads every message's JSON payload.
#include "platform/cast/CastMessage.h"
#include "platform/cast/RemoteMediaClient.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(uint8_t(bytes[0])) % (bytes.size() + 1);
    lumo::cast::FrameReader reader;
    lumo::cast::RemoteMediaClient client([](const QJsonObject &) {});
    reader.feed(bytes.left(split));
    for (int round = 0; round < 2; ++round) {
        while (auto message = reader.next()) {
            // Status messages go through the same path as on a live session.
            client.handleMessage(message->json());
            (void)client.approximateStreamPosition();
        }
        reader.feed(bytes.mid(split));
    }
    (void)lumo::cast::decodeMessage(bytes);
    return 0;
}
