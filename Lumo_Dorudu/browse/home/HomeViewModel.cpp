#include "browse/home/HomeViewModel.h"

#include "browse/home/TabBarReveal.h"
#include "catalogue/CatalogueReplies.h"
#include "core/network/NetworkEngine.h"
#include "core/remoteconfig/FirebaseManager.h"
#include "core/user/ApiAddress.h"
#include "core/user/AppVersion.h"
#include "core/user/UserManager.h"
#include "platform/store/DefaultsStore.h"

namespace lumo {
namespace {

HomeViewModel::TabBarLookup &defaultTabBarLookup()
{
    static HomeViewModel::TabBarLookup lookup;
    return lookup;
}

/// Runs `body` only while the view model behind `alive` exists.
template <class F>
auto whileAlive(const std::shared_ptr<int> &alive, F body)
{
    return [weak = std::weak_ptr<int>(alive), body = std::move(body)](auto &&...args) mutable {
        if (weak.expired())
            return;
        body(std::forward<decltype(args)>(args)...);
    };
}

void storeProviderValue(DefaultsStore &store, const QString &key, const QString &value)
{
    if (value.isEmpty())
        store.remove(key);
    else
        store.setValue(key, value);
}

} // namespace

HomeViewModel::HomeViewModel()
    : m_remoteConfigFetch([](Completion completion) { FirebaseManager::shared().fetchRemoteConfig(std::move(completion)); })
    , m_tabBarLookup(defaultTabBarLookup())
{
}

HomeViewModel::~HomeViewModel() = default;

void HomeViewModel::setDefaultTabBarLookup(TabBarLookup lookup)
{
    defaultTabBarLookup() = std::move(lookup);
}

void HomeViewModel::fetchHomeData(Completion completion)
{
    m_remoteConfigFetch(whileAlive(m_alive, [this, completion](std::optional<NetworkError> error) {
        if (error) {
            // A failed configuration fetch is reported like any other failure of the chain, so the
            // screen offers "Try Again!" instead of waiting for ever behind its loading overlay.
            completion(*error);
            return;
        }
        sendServerCheck(completion);
    }));
}

void HomeViewModel::sendServerCheck(Completion completion)
{
    NetworkEngine::request<Check>(LumoDoruduEndpoint::check{}, whileAlive(m_alive, [this, completion](Result<Check> result) {
        if (!result) {
            completion(result.error());
            return;
        }
        const Check &check = result.value();
        storeServerCheck(check);
        revealTabBar();
        storeProviderInfo(check);
        fetchSlider(completion);
    }));
}

void HomeViewModel::storeServerCheck(const Check &check)
{
    DefaultsStore &store = UserManager::shared().userDefaults();
    ApiAddress::shared().store(check.apiAddress());
    store.setValue(QStringLiteral("beta"), check.isBeta(appVersion()));
    // Read back, as every other reader of the flag does.
    store.setValue(QStringLiteral("isShowTV"), check.showsTV(UserManager::shared().beta()));
}

void HomeViewModel::storeProviderInfo(const Check &check)
{
    const std::optional<Check::Kesh::KeshData> none;
    const auto &data = check.kesh ? check.kesh->data : none;
    const auto field = [&](std::optional<QString> Check::Kesh::KeshData::*member) {
        return data ? (*data.*member).value_or(QString()) : QString();
    };
    const QString proto = field(&Check::Kesh::KeshData::proto);
    const auto joined = [&](const QString &tail) { return data ? proto + tail : QString(); };
    DefaultsStore &store = DefaultsStore::standard();
    storeProviderValue(store, QStringLiteral("logo"), field(&Check::Kesh::KeshData::logo));
    storeProviderValue(store, QStringLiteral("title"), field(&Check::Kesh::KeshData::title));
    storeProviderValue(store, QStringLiteral("ip"), field(&Check::Kesh::KeshData::cAddress));
    storeProviderValue(store, QStringLiteral("webURL"), joined(field(&Check::Kesh::KeshData::url)));
    storeProviderValue(store, QStringLiteral("webFURL"), joined(field(&Check::Kesh::KeshData::furl)));
    storeProviderValue(store, QStringLiteral("belongTo"), field(&Check::Kesh::KeshData::belongTo));
    storeProviderValue(store, QStringLiteral("country"), field(&Check::Kesh::KeshData::country));
    storeProviderValue(store, QStringLiteral("city"), field(&Check::Kesh::KeshData::city));
    storeProviderValue(store, QStringLiteral("isp"), field(&Check::Kesh::KeshData::isp));
    storeProviderValue(store, QStringLiteral("supportKesh"), field(&Check::Kesh::KeshData::support_kesh));
}

void HomeViewModel::revealTabBar()
{
    ui::TabBarController *tabs = m_tabBarLookup ? m_tabBarLookup() : nullptr;
    if (tabs)
        lumo::revealTabBar(tabs, UserManager::shared().isShowTV());
}

void HomeViewModel::fetchSlider(Completion completion)
{
    NetworkEngine::request<SliderReply>(LumoDoruduEndpoint::slider{},
                                        whileAlive(m_alive, [this, completion](Result<SliderReply> result) {
        if (!result) {
            completion(result.error());
            return;
        }
        m_sliderListVM = SliderListViewModel{std::move(result).value()};
        fetchSections(completion);
    }));
}

void HomeViewModel::fetchSections(Completion completion)
{
    NetworkEngine::request<SectionsReply>(LumoDoruduEndpoint::section{},
                                          whileAlive(m_alive, [this, completion](Result<SectionsReply> result) {
        if (!result) {
            completion(result.error());
            return;
        }
        SectionsReply sections = std::move(result).value();
        if (UserManager::shared().isShowTV()) {
            // After the first section, or alone when the reply had none (index min(1, count)).
            insertLiveTvPlaceholder(sections);
        }
        m_sectionsListVM = std::make_shared<SectionListViewModel>(std::move(sections));
        completion(std::nullopt);
    }));
}

void HomeViewModel::checkApplicationUpdate(UpdateCompletion completion)
{
    const LumoDoruduEndpoint endpoint =
        LumoDoruduEndpoint::checkApplicationUpdate{QStringLiteral("ios"), currentAppVersion()};
    NetworkEngine::request<CheckApplicationUpdate>(
        endpoint, whileAlive(m_alive, [this, completion](Result<CheckApplicationUpdate> result) {
            if (result && result.value().isFound()) {
                m_checkApplicationUpdateResponse = result.value();
                m_isFoundApplicationUpdate = true;
                completion(m_checkApplicationUpdateResponse, true);
                return;
            }
            m_checkApplicationUpdateResponse.reset();
            m_isFoundApplicationUpdate = false;
            completion(std::nullopt, false);
        }));
}

} // namespace lumo
