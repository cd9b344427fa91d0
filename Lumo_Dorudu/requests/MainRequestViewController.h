#pragma once

#include "platform/ui/components/FloatingActionButton.h"
#include "platform/ui/components/TabbedPager.h"
#include "requests/AddRequestView.h"
#include "requests/RequestViewModel.h"

#include <QtCore/QPointer>

namespace lumo {

class RequestViewController;

/// The requests pager: "Public requests" and "My requests", with the floating "+" that opens the
/// add-request form (behind the login).
class MainRequestViewController : public ui::TabbedPager, public RequestTypeProtocol {
    Q_OBJECT
public:
    explicit MainRequestViewController(QObject *parent = nullptr);

    /// The two pages, public first.
    const QList<RequestViewController *> &viewControllers() const { return m_viewControllers; }
    ui::FloatingActionButton *floatingAddButton() const { return m_addButton; }
    /// The bar title of page `index`.
    static QString barTitle(int index);

    void handleTapAddButton();
    void didTapAddRequest(const QString &imdb, const QString &details) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showLoginAlert();

    QList<RequestViewController *> m_viewControllers;
    QPointer<ui::FloatingActionButton> m_addButton;
    /// The form on screen, told when the request it sent has been answered.
    QPointer<AddRequestView> m_form;
};

} // namespace lumo
