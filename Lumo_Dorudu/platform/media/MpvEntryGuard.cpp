#include "platform/media/MpvEntryGuard.h"

#include "platform/net/ServiceAddress.h"

#include <QtCore/QUrl>

#include <mpv/client.h>

namespace lumo {

namespace {

// Put in place of a refused entry: no stream handler of libmpv or FFmpeg takes it, so the entry
// ends as one that could not be opened.
constexpr const char *kRefusedAddress = "lumo-refused://";

} // namespace

MpvEntryGuard::MpvEntryGuard(mpv_handle *core) : client_(mpv_create_client(core, "entry-guard"))
{
    if (!client_)
        return;
    if (mpv_hook_add(client_, 0, "on_load", 0) < 0) {
        mpv_destroy(client_);
        client_ = nullptr;
        return;
    }
    thread_ = std::thread([this] { run(); });
}

MpvEntryGuard::~MpvEntryGuard()
{
    if (thread_.joinable())
        thread_.join();
}

void MpvEntryGuard::expect(const QByteArray &address)
{
    const std::lock_guard lock(mutex_);
    expected_ = address;
}

void MpvEntryGuard::run()
{
    for (;;) {
        const mpv_event *event = mpv_wait_event(client_, -1);
        if (event->event_id == MPV_EVENT_SHUTDOWN)
            break;
        if (event->event_id == MPV_EVENT_HOOK)
            answer(static_cast<const mpv_event_hook *>(event->data)->id);
    }
    // The core's termination waits for every client to go.
    mpv_destroy(client_);
}

void MpvEntryGuard::answer(uint64_t hookId)
{
    char *name = mpv_get_property_string(client_, "stream-open-filename");
    const QByteArray address(name ? name : "");
    mpv_free(name);
    bool own = false;
    {
        const std::lock_guard lock(mutex_);
        own = !address.isEmpty() && address == expected_;
    }
    if (!own) {
        if (const std::optional<QString> refusal = net::addressRefusal(QUrl(QString::fromUtf8(address)))) {
            qWarning("%s (an entry of a list)", qPrintable(*refusal));
            mpv_set_property_string(client_, "stream-open-filename", kRefusedAddress);
        }
    }
    // Always answered: the file waits for it.
    mpv_hook_continue(client_, hookId);
}

} // namespace lumo
