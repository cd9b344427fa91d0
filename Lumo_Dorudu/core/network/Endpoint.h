#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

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
};

} // namespace lumo
