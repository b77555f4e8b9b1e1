/*
 * Declares the provider of category tags and the remote record behind it. Callers use the
 * interface to list the tags, to test a single one and to hear of changes, while the provider
 * keeps a set in step with the configuration for the test.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// "vq_screen_categories_settings"
struct ConfigCategoriesTags {
    // The order matters: it is the one in which the tags are handed out for display.
    std::vector<std::string> categories;

    static void Describe(Fields<ConfigCategoriesTags>& fields);
};

/// The tags that are offered as categories.
class IProviderCategories {
public:
    virtual ~IProviderCategories() = default;

    /// Empties the list and fills it in display order.
    virtual void ProvideTags(std::vector<std::string>& list) const = 0;
    virtual bool ExistsCategory(std::string_view tag) const = 0;

    // Raised on a later change of the configuration, not for the tags read at construction.
    Event<> OnUpdated;
};

class ProviderCategories final : public IProviderCategories, public Owner {
public:
    explicit ProviderCategories(IProviderValue<ConfigCategoriesTags>& config);

    void ProvideTags(std::vector<std::string>& list) const override;
    bool ExistsCategory(std::string_view tag) const override;

private:
    void OnConfigChanged(const ConfigCategoriesTags& config);
    void SetTags(const ConfigCategoriesTags& config);

    // Held by reference and read again on each `ProvideTags`, so it must outlive the provider.
    IProviderValue<ConfigCategoriesTags>& _config;
    /// The categories of the last record seen.
    OrderedSet<std::string> _tagHashSet;
};

struct InstallerLevelsCategories : FeatureInstaller<InstallerLevelsCategories> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
