#pragma once

#include "account/form/AccountView.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QPointer>

class QScrollArea;

namespace lumo {

class LumoDoruduImageView;

/// What the login, sign-up and recovery screens share: the orange logo disc and the account form
/// in a scroll view, the footer under it where the mode has one, the hidden navigation bar, the
/// close button that dismisses the whole login flow, and the overlays of a request's outcome.
class AccountScreen : public ParentViewController,
                      public AccountViewModelType,
                      public FooterDelegateType {
    Q_OBJECT

public:
    /// `formHeight` is the form's share of the screen's height; `contentHeight` the share the
    /// scroll view's content keeps above a keyboard (0: the content never follows the keyboard).
    struct Shape {
        double formHeight;
        double contentHeight;
        bool hasFooter;
    };

    AccountScreen(AccountType type, Shape shape, QObject *parent = nullptr);
    ~AccountScreen() override;

    AccountView *accountView() const { return m_form; }
    AccountFooterView *footerView() const { return m_footer; }
    LumoDoruduImageView *logoImageView() const { return m_logo; }
    QScrollArea *mainScrollView() const { return m_scrollView; }

    /// The scroll content's height for a keyboard of `keyboardHeight` (0 when hidden).
    void adjustContentSize(double keyboardHeight);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    /// The waiting overlay, with its localised text.
    void showWaiting();
    /// The success overlay with `message` (unlocalised), then `after` once it has gone.
    void showSuccessThen(const QString &message, std::function<void()> after);
    /// Pops this screen back to the login screen.
    void popToLogin();

private:
    void layoutContent();
    int formTop() const;
    int formHeight() const;
    int contentHeight() const;

    Shape m_shape;
    LumoDoruduImageView *m_logo;
    QScrollArea *m_scrollView;
    QWidget *m_content;
    AccountView *m_form;
    AccountFooterView *m_footer = nullptr;
    double m_keyboardHeight = 0;
    QWidget *m_root = nullptr;
    bool m_loaded = false;
};

} // namespace lumo
