#pragma once

#include "browse/home/HomeViewModels.h"
#include "core/check/Check.h"
#include "core/network/NetworkError.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

namespace ui {
class TabBarController;
}

/// What the home screen asks of its view model.
class HomeViewModelDelegate {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    using UpdateCompletion = std::function<void(std::optional<CheckApplicationUpdate>, bool found)>;

    virtual ~HomeViewModelDelegate() = default;
    /// Runs the start-up chain; `completion` gets the error that stopped it, or nothing.
    virtual void fetchHomeData(Completion completion) = 0;
    /// Asks whether a newer version exists; `completion` gets the "found" reply and true, or
    /// nothing and false.
    virtual void checkApplicationUpdate(UpdateCompletion completion) = 0;

    virtual const std::optional<SliderListViewModel> &sliderListVM() const = 0;
    /// Shared with the table's data source, so a favourite mark shows when a row is next configured.
    virtual std::shared_ptr<SectionListViewModel> sectionsListVM() const = 0;
    virtual const std::optional<CheckApplicationUpdate> &checkApplicationUpdateResponse() const = 0;
    virtual bool isFoundApplicationUpdate() const = 0;
};

/// The start-up chain of the application and the data of the home screen:
/// remote configuration -> server check (API address, flags, provider keys, tab bar revealed)
/// -> slider -> sections. Every step starts from the reply of the one before; every reply
/// closure holds the view model weakly, so a released view model ends the chain silently.
class HomeViewModel final : public HomeViewModelDelegate {
public:
    /// Fetches the remote configuration and completes with its error or nothing.
    using RemoteConfigFetch = std::function<void(Completion)>;
    /// Finds the tab bar controller to reveal (nullptr: none, the step is skipped).
    using TabBarLookup = std::function<ui::TabBarController *()>;

    /// Delay-free defaults: FirebaseManager's fetch and the application's main tab bar.
    HomeViewModel();
    ~HomeViewModel() override;

    void fetchHomeData(Completion completion) override;
    void checkApplicationUpdate(UpdateCompletion completion) override;

    const std::optional<SliderListViewModel> &sliderListVM() const override { return m_sliderListVM; }
    std::shared_ptr<SectionListViewModel> sectionsListVM() const override { return m_sectionsListVM; }
    const std::optional<CheckApplicationUpdate> &checkApplicationUpdateResponse() const override
    {
        return m_checkApplicationUpdateResponse;
    }
    bool isFoundApplicationUpdate() const override { return m_isFoundApplicationUpdate; }

    void setRemoteConfigFetch(RemoteConfigFetch fetch) { m_remoteConfigFetch = std::move(fetch); }
    void setTabBarLookup(TabBarLookup lookup) { m_tabBarLookup = std::move(lookup); }
    /// The lookup new view models start with (the shell installs the main tab bar's).
    static void setDefaultTabBarLookup(TabBarLookup lookup);

    /// Writes "host", "beta" and "isShowTV" from a server-check reply, in that order.
    static void storeServerCheck(const Check &check);
    /// Writes the ten provider keys; an empty or missing value removes its key.
    static void storeProviderInfo(const Check &check);

private:
    void sendServerCheck(Completion completion);
    void revealTabBar();
    void fetchSlider(Completion completion);
    void fetchSections(Completion completion);

    std::optional<SliderListViewModel> m_sliderListVM;
    std::shared_ptr<SectionListViewModel> m_sectionsListVM;
    std::optional<CheckApplicationUpdate> m_checkApplicationUpdateResponse;
    bool m_isFoundApplicationUpdate = false;

    RemoteConfigFetch m_remoteConfigFetch;
    TabBarLookup m_tabBarLookup;
    /// Reply closures hold a weak_ptr to this; it dies with the view model.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo
