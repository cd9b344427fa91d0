#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// Reply of the server check ("/check"): the API address, the provider's details
/// and the released versions. Every field is optional; a wrongly typed value
/// fails the whole reply.
struct Check {
    struct Kesh {
        struct KeshData {
            std::optional<QString> url;
            std::optional<QString> furl;
            std::optional<QString> hlsport;
            std::optional<QString> s3port;
            std::optional<QString> logo;
            std::optional<QString> playerlogo;
            std::optional<QString> fbpage;
            std::optional<QString> title;
            std::optional<QString> cAddress;
            std::optional<QString> proto;
            std::optional<QString> belongTo;
            std::optional<QString> support_kesh;
            std::optional<bool> has_watch;
            std::optional<QString> country;
            std::optional<QString> city;
            std::optional<QString> isp;
            static KeshData decode(json::Reader &r);
        };
        std::optional<QString> status;
        std::optional<QString> message;
        std::optional<KeshData> data;
        static Kesh decode(json::Reader &r);
    };
    struct TV {
        struct TVData {
            std::optional<QString> url;
            std::optional<QString> hlsport;
            std::optional<QString> httpPort;
            std::optional<QString> title;
            static TVData decode(json::Reader &r);
        };
        std::optional<QString> status;
        std::optional<QString> message;
        std::optional<TVData> data;
        static TV decode(json::Reader &r);
    };

    std::optional<Kesh> kesh;
    std::optional<TV> tv;
    std::optional<std::vector<QString>> passed;

    static Check decode(json::Reader &r);

    /// The API address the service names: proto + url + "/", missing parts as empty text.
    QString apiAddress() const;
    /// Whether `version` (empty when absent) is not among the released versions.
    bool isBeta(const std::optional<QString> &version) const;
    /// Live TV and downloads offered: has_watch true and not beta.
    bool showsTV(bool beta) const;
};

/// Reply of the update check; every field is required.
struct CheckApplicationUpdate {
    QString code;    ///< "found" when a newer version exists (exact text)
    QString message; ///< the update alert's message
    QString version;
    QString url;     ///< opened by "UPDATE"
    qint64 force = 0; ///< not 0: only "UPDATE" is offered

    static CheckApplicationUpdate decode(json::Reader &r);
    bool isFound() const { return code == QLatin1String("found"); }
};

} // namespace lumo
