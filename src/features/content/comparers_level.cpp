#include "features/content/comparers_level.hpp"

#include "features/catalogue/records/service_level_usage.hpp"

namespace jigsaw::inline features {

int ComparerModelLevelDefault::Compare(const ModelLevel& a, const ModelLevel& b) const {
    const auto rank = [](const ModelLevel& level) {
        return std::pair(level.DateTimeVisible(), level.GetComponent<ComponentConfigLevelIndex>().Index);
    };
    return CompareValues(rank(b), rank(a));
}

int ComparerLevelStateUsage::Compare(const ModelLevel& a, const ModelLevel& b) const {
    return CompareValues(_usage.GetLevelUsage(_keyHistory, b.id), _usage.GetLevelUsage(_keyHistory, a.id));
}

}  // namespace jigsaw::inline features
