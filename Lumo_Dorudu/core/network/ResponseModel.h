#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// Reply of actions that return no data. How a caller judges it ("message"
/// containing "error", or "code") is up to the caller.
struct ResponseModel {
    std::optional<QString> code;
    std::optional<QString> message;

    static ResponseModel decode(json::Reader &r)
    {
        ResponseModel m;
        m.code = r.optional<QString>("code");
        m.message = r.optional<QString>("message");
        return m;
    }
};

} // namespace lumo
