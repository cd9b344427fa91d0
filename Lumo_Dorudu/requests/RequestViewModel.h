#pragma once

#include <QtCore/QString>

#include <vector>

namespace lumo {

/// One public title request with its replies.
struct RequestViewModel {
    qint64 requestId = 0;
    QString body;
    std::vector<QString> replies;
};

} // namespace lumo
