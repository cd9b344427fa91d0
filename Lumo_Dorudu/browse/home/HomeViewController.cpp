#include "browse/home/HomeViewController.h"

namespace lumo {

HomeViewController::HomeViewController(std::unique_ptr<HomeViewModelDelegate> homeViewModel, QObject *parent)
    : ParentViewController(parent), m_homeViewModel(std::move(homeViewModel))
{
    setObjectName(QStringLiteral("HomeViewController"));
}

HomeViewController::~HomeViewController() = default;

} // namespace lumo
