// The home feed: all visible regular levels, newest first.
#pragma once

#include <vector>

#include "collections/comparer.hpp"
#include "engine/di/installer.hpp"
#include "features/content/service_level_content_update.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline features {

class IProviderModelsLevels;

class IServiceLevelContentFeed {
public:
    virtual ~IServiceLevelContentFeed() = default;

    /// Appends a page. Only a fetch from 0 builds the feed anew, so the later pages never shift.
    virtual void FetchModelsLevels(int indexStart, int countFetch, std::vector<ModelLevel>& modelsLevels) = 0;
};

class ServiceLevelContentFeedAll final : public IServiceLevelContentFeed, public IHandlerLevelContentUpdate {
public:
    ServiceLevelContentFeedAll(IProviderModelsLevels& levels, IComparer<ModelLevel>& comparer)
        : _levels(levels), _comparer(comparer) {}

    void FetchModelsLevels(int indexStart, int countFetch, std::vector<ModelLevel>& modelsLevels) override;
    bool EnsureValidContent() override { return true; }
    void OnRegenerateContent() override {}

private:
    IProviderModelsLevels& _levels;
    IComparer<ModelLevel>& _comparer;
    std::vector<ModelLevel> _feed;
};

struct InstallerLevelsContentFeed : FeatureInstaller<InstallerLevelsContentFeed> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
