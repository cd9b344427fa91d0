#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace lumo {

/// One name=value pair of a request's query.
struct QueryItem {
    QString name;
    QString value;
    friend bool operator==(const QueryItem &, const QueryItem &) = default;
};

/// A request target: the path below the API address, the HTTP method and the
/// ordered query items. Every item travels in the query, whatever the method;
/// requests carry no body.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    virtual QString path() const = 0;
    virtual QString method() const = 0;
    virtual QList<QueryItem> parameters() const = 0;

    /// The path as it goes into the address: characters outside the URL path set are
    /// percent-encoded, "/" keeps separating segments.
    virtual QByteArray encodedPath() const { return QUrl::toPercentEncoding(path(), kPathKeep); }

    /// Characters a path may carry as they are (RFC 3986 pchar plus "/"); "%" is not among them.
    static constexpr const char *kPathKeep = "/!$&'()*+,;=:@-._~";
};

} // namespace lumo
