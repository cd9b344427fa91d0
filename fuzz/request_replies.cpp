// Feeds arbitrary bytes to the title-request reply decoders and reads what decodes the way the
// request screens do (rows, thread entries, the action test). Any crash, sanitizer report or hang
// is a bug.
//   build-fuzz/fuzz/fuzz_request_replies -dict=fuzz/request_replies.dict -max_total_time=600 fuzz-corpus
#include "requests/RequestRecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink = 0;

void touch(const lumo::Request::RequestData::RequestReply &reply)
{
    sink = sink + reply.reply_body.value_or(QString()).size() + std::size_t(reply.reply_id.value_or(0))
           + (reply.user ? std::size_t(reply.user->is_admin.value_or(0)) : 0);
    const QDateTime date = QDateTime::fromString(reply.updated_at.value_or(QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sink = sink + (date.isValid() ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (auto page = lumo::json::decode<lumo::Request>(bytes); page && page->data) {
        for (const auto &request : *page->data) {
            sink = sink + request.descr.value_or(QString()).size() + std::size_t(request.id.value_or(0));
            for (const auto &reply : request.reply.value_or(std::vector<lumo::Request::RequestData::RequestReply>{}))
                touch(reply);
        }
    }
    if (auto added = lumo::json::decode<lumo::AddRequestReplay>(bytes)) {
        sink = sink + (lumo::requestActionFailed(added->code) ? 1 : 0);
        if (added->reply)
            touch(*added->reply);
    }
    if (auto response = lumo::json::decode<lumo::ResponseAddRequest>(bytes))
        sink = sink + (lumo::requestActionFailed(response->code) ? 1 : 0);
    return 0;
}
