#pragma once

#include "browse/home/HomeViewModel.h"
#include "shell/base/ParentViewController.h"

#include <memory>

namespace lumo {

/// The home tab's screen (inside the side-menu container of the tab bar). For now only the
/// holder of its view model; the screen itself comes with catalogue browsing.
class HomeViewController : public ParentViewController {
    Q_OBJECT

public:
    /// Takes ownership of `homeViewModel`.
    explicit HomeViewController(std::unique_ptr<HomeViewModelDelegate> homeViewModel, QObject *parent = nullptr);
    ~HomeViewController() override;

    HomeViewModelDelegate *homeViewModel() const { return m_homeViewModel.get(); }

private:
    std::unique_ptr<HomeViewModelDelegate> m_homeViewModel;
};

} // namespace lumo
