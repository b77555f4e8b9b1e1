/*
 * Offers the category tags from the remote configuration, as a list for display and as a set for
 * lookup. The constructor fills the set and then subscribes; each later change rebuilds the set
 * and tells the listeners.
 */
#include "features/catalogue/tags/provider_categories.hpp"

#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigCategoriesTags = RemoteConfigValueSerializableJson<ConfigCategoriesTags>;
JIGSAW_TYPE(RemoteConfigCategoriesTags);

}  // namespace

void ConfigCategoriesTags::Describe(Fields<ConfigCategoriesTags>& fields) {
    fields("categories", &ConfigCategoriesTags::categories).AtMost(remote_bounds::MostShownItems);
}

ProviderCategories::ProviderCategories(IProviderValue<ConfigCategoriesTags>& config) : _config(config) {
    // A remote value passes on its changes only once it has been read.
    SetTags(_config.Value());
    _config.OnChanged += {this, &ProviderCategories::OnConfigChanged};
}

void ProviderCategories::OnConfigChanged(const ConfigCategoriesTags& config) {
    // The set is rebuilt before the event, so a listener that calls `ExistsCategory` gets the new
    // answer.
    SetTags(config);
    OnUpdated();
}

void ProviderCategories::SetTags(const ConfigCategoriesTags& config) {
    // Without the clearing, a tag dropped from the configuration would still be found.
    _tagHashSet.clear();
    _tagHashSet.insert(config.categories.begin(), config.categories.end());
}

void ProviderCategories::ProvideTags(std::vector<std::string>& list) const {
    // Taken from the configuration and not from the set, so a tag that is written twice is listed
    // twice.
    list = _config.Value().categories;
}

bool ProviderCategories::ExistsCategory(std::string_view tag) const {
    return _tagHashSet.contains(tag);
}

void InstallerLevelsCategories::InstallBindings(Container& container) {
    container.Bind<ProviderCategories>().As<IProviderCategories>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigCategoriesTags>(
        container, KeyRemoteConfig::VqScreenCategoriesSettings);
}

}  // namespace jigsaw::inline features
