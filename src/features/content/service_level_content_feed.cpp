/*
 * Serves regular, visible levels page by page from a sorted snapshot. A fetch from index 0
 * rebuilds the snapshot and later fetches slice it, so a reader has to start at 0 and go on from
 * there to see one consistent order.
 */
#include "features/content/service_level_content_feed.hpp"

#include <algorithm>

#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/content/comparers_level.hpp"
#include "levels/service_levels.hpp"

namespace jigsaw::inline features {
namespace {

SharedConditionLevel ResolveConditionContentFeed(Container& container) {
    return ConditionLevelType(KeyLevelType::Regular)
        .And(container.Resolve<IConditionLevelVisible>())
        .AsOperand();
}

}  // namespace

void ServiceLevelContentFeedAll::FetchModelsLevels(int indexStart, int countFetch,
                                                   std::vector<ModelLevel>& modelsLevels) {
    if (indexStart == 0) {
        _feed.clear();
        _levels.Provide().ForEach([this](const ModelLevel& level) { _feed.push_back(level); });
        _comparer.Sort(_feed);
    }
    const auto begin = std::clamp<std::ptrdiff_t>(indexStart, 0, std::ssize(_feed));
    // Widened before adding, so a large count can't overflow int. With 25 levels, start 20 and
    // count 10 give 20 to 25, so five are appended; start 30 gives an empty range.
    const auto end = std::clamp(std::ptrdiff_t{indexStart} + countFetch, begin, std::ssize(_feed));
    modelsLevels.insert(modelsLevels.end(), _feed.begin() + begin, _feed.begin() + end);
}

void InstallerLevelsContentFeed::InstallBindings(Container& container) {
    using Feed = ServiceLevelContentFeedAll;
    container.Bind<ComparerModelLevelDefault>().As<IComparer<ModelLevel>>().OnlyFor<Feed>();
    DiExtensions::BindProviderLevelsCondition(container, ResolveConditionContentFeed).OnlyFor<Feed>();
    container.Bind<Feed>().As<IServiceLevelContentFeed, IHandlerLevelContentUpdate>();
}

}  // namespace jigsaw::inline features
