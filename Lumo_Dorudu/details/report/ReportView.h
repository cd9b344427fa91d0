#pragma once

#include "details/report/ReasonListViewModel.h"
#include "shell/helpers/SendGuard.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace lumo {

namespace ui {
class DropDown;
}
class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduTextField;
class LumoDoruduTextView;

/// The "Report this content" form: a reason from the server's list, a free description and
/// Report. It fetches the reasons itself; Report stays disabled until the viewer has picked a
/// reason, and while the report it sent is on its way.
class ReportView : public QWidget {
    Q_OBJECT

public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    /// The form's share of the screen's width.
    static double widthShare();

    const ReasonListViewModel &reasonListViewModel() const { return m_reasons; }

    LumoDoruduBoldLabel *titleLabel = nullptr;
    LumoDoruduTextField *reasonTextField = nullptr;
    LumoDoruduTextView *descriptionTextView = nullptr;
    LumoDoruduButton *reportButton = nullptr;
    ui::DropDown *dropDown() const { return m_dropDown; }

    /// Opens the reasons list under the reason field.
    void handleShowReasons();
    /// Picks the reason in row `index`, as a choice from the list does.
    void handleReasonSelected(int index);
    /// The report sent by Report was answered; the form takes taps again, its text kept.
    void sendDidEnd();

signals:
    void didTapReport(qint64 reasonId, const QString &description);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void reloadReasonsDropDown();
    void updateReportButton();
    void sendReport();

    ReasonListViewModel m_reasons;
    ui::DropDown *m_dropDown = nullptr;
    SendGuard m_sending;
    bool m_focusGiven = false;
};

} // namespace lumo
