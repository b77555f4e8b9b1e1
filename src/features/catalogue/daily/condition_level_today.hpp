/*
 * Tells whether a level is the daily one on offer now, asking the service afresh at each test, so
 * the answer follows the clock and the levels filed.
 */
#pragma once

#include "events/conditions/condition.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"

namespace jigsaw::inline features {

class ConditionLevelToday final : public ICondition<ModelLevel> {
public:
    explicit ConditionLevelToday(IServiceLevelsDaily& serviceLevelsDaily)
        : _levelsDaily(serviceLevelsDaily) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override {
        return level == _levelsDaily.GetLevelToday();
    }

private:
    IServiceLevelsDaily& _levelsDaily;
};

}  // namespace jigsaw::inline features
