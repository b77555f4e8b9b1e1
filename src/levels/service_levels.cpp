#include "levels/service_levels.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline levels {

void ServiceLevels::AddLevel(std::shared_ptr<IConfigLevel> configLevel) {
    const ModelLevel level(std::move(configLevel));
    _levels.insert_or_assign(level.id, level);
    _eventBus.Raise(EventLevelAdded{level});
}

ModelLevel ServiceLevels::GetModelLevel(std::string_view id) const {
    return _levels.GetOr(id, {});
}

std::vector<ModelLevel> ServiceLevels::GetModelsAll() const {
    std::vector<ModelLevel> levels;
    levels.reserve(_levels.size());
    for (const auto& [id, level] : _levels) levels.push_back(level);
    return levels;
}

bool ConditionLevelVisible::IsSatisfiedBy(const ModelLevel& level) const {
    return _providerTime.GetTimeNow() >= level.DateTimeVisible();
}

std::shared_ptr<const ICondition<ModelLevel>> ConditionLevelType::AsOperand() const {
    return std::make_shared<ConditionLevelType>(*this);
}

void InstallerLevelsCore::Install(Container& container) {
    container.Bind<ServiceLevels>().As<IServiceLevels>();
    container.Bind<ConditionLevelVisible>().As<IConditionLevelVisible>();
}

}  // namespace jigsaw::inline levels
