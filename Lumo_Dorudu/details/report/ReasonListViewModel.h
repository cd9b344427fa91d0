#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumo {

/// One reason a title can be reported for.
struct Reason {
    std::optional<qint64> reason_id;
    std::optional<QString> reason;

    static Reason decode(json::Reader &r);
};

/// Wraps one reason for the drop-down.
struct ReasonViewModel {
    Reason reason;
    qint64 id() const { return reason.reason_id.value_or(0); }
    QString text() const { return reason.reason.value_or(QString()); }
};

/// The reasons the server offers and the one chosen.
struct ReasonListViewModel {
    std::vector<Reason> reasons;
    qsizetype selectedReasonIndex = 0;
    /// Whether the viewer picked `selectedReasonIndex` from the list: the first row is not a
    /// choice the viewer made.
    bool reasonPicked = false;

    /// Asks the server for the reasons; `completion` runs on the main thread.
    static void fetchReasons(std::function<void(Result<std::vector<Reason>>)> completion);
    /// A reply replaces the list (and any earlier pick); a failure leaves it and is handed back.
    std::optional<NetworkError> handleReasons(const Result<std::vector<Reason>> &reply);
    /// The viewer picks the reason in row `index`; false when there is no such row.
    bool pickReason(qsizetype index);
    /// A report needs a reason the viewer picked: none before the reasons arrive, after they
    /// failed, or while nothing was picked.
    bool canReport() const
    {
        return reasonPicked && selectedReasonIndex >= 0 && selectedReasonIndex < qsizetype(reasons.size());
    }
    /// The chosen reason's id (0 when it has none), or nothing while there is no reason to choose.
    std::optional<qint64> selectedReasonId() const;
};

/// Sends the report of a title with a reason and a description.
void sendReport(qint64 movieId, qint64 reasonId, const QString &description,
                std::function<void(std::optional<NetworkError>)> completion);

} // namespace lumo
