/*
 * Serves the list of category tags from a remote JSON value. The provider subscribes to changes
 * when it is built and keeps no copy of the tags, so each query reads the current configuration.
 */
#include "features/levels/tags/provider_categories.hpp"

#include <algorithm>

#include "remote_config/bind_remote_value.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigCategoriesTags = RemoteConfigValueSerializableJson<ConfigCategoriesTags>;
JIGSAW_TYPE(RemoteConfigCategoriesTags);

}  // namespace

void ConfigCategoriesTags::Describe(Fields<ConfigCategoriesTags>& fields) {
    // The name of the field in the JSON; it must match the remote document.
    fields("categories", &ConfigCategoriesTags::categories);
}

ProviderCategories::ProviderCategories(IProviderValue<ConfigCategoriesTags>& config) : _config(config) {
    _config.OnChanged += {this, &ProviderCategories::OnConfigChanged};
    // A remote value passes on its changes only once it has been read.
    _config.Value();
}

std::vector<std::string> ProviderCategories::ProvideTags() const {
    return _config.Value().categories;
}

bool ProviderCategories::ExistsCategory(std::string_view tag) const {
    // Matches the whole tag with case counting, and copies the list on each call.
    return std::ranges::count(ProvideTags(), tag) > 0;
}

void InstallerLevelsCategories::Install(Container& container) {
    container.Bind<ProviderCategories>().As<IProviderCategories>();
    BindRemoteValue<RemoteConfigCategoriesTags>(container, KeyRemoteConfig::VqScreenCategoriesSettings);
}

}  // namespace jigsaw::inline features
