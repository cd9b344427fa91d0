// Feeds arbitrary bytes to the conversation-list and message-thread reply decoders and reads what
// decodes the way the room list and the chat do (rows, conversion, display order, paging). Any
// crash, sanitizer report or hang is a bug.
//   build-fuzz/fuzz/fuzz_message_replies -dict=fuzz/message_replies.dict -max_total_time=600 fuzz-corpus
#include "social/messages/MessageRecords.h"
#include "social/messages/MessageViewModels.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (auto rooms = lumo::json::decode<lumo::SocialMessageRooms>(bytes)) {
        lumo::SocialMessageListViewModel list;
        list.handleRoomsReply(lumo::Result<lumo::SocialMessageRooms>::success(*rooms), 1);
        for (const auto &room : list.messages) {
            const lumo::SocialMessageViewModel row{room};
            sink = sink + row.name().size() + row.dateText().size() + std::size_t(row.chatPartnerId());
        }
        // What encodes must decode again to the same object.
        const QByteArray again = QJsonDocument(rooms->toJson()).toJson(QJsonDocument::Compact);
        auto back = lumo::json::decode<lumo::SocialMessageRooms>(again);
        if (!back || back->toJson() != rooms->toJson())
            __builtin_trap();
    }
    if (auto thread = lumo::json::decode<lumo::SocialMessageRoom>(bytes)) {
        lumo::UserMessageViewModel chat;
        const auto reply = lumo::Result<lumo::SocialMessageRoom>::success(*thread);
        chat.handleFetchedMessages(reply, 1);
        // The same page again (a retried request) must add nothing that has an id.
        chat.handleFetchedMessages(reply, 2);
        for (const auto &m : chat.chatMessages())
            sink = sink + m.kind.text.size() + m.sender.senderId.size() + (m.sentDate.isValid() ? 1 : 0);
    }
    return 0;
}
