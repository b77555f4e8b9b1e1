/*
 * Holds the known levels in a list with an index from id to place, and judges whether a level's
 * date has come. Lookups by id return copies.
 */
#include "levels/service_levels.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline levels {

void ServiceLevels::AddLevel(std::shared_ptr<IConfigLevel> configLevel) {
    const ModelLevel level = _factory.CreateLevel(std::move(configLevel));
    // `insert` leaves a known id alone and returns its old place. With three levels held, a new id
    // gets place 3 and is appended; the id of the second gives 1, and that slot is overwritten.
    const auto [place, added] = _places.insert({level.id, _levels.size()});
    if (added) {
        _levels.push_back(level);
    } else {
        _levels[place->second] = level;
    }
    // Raised after the storing, so a listener can already look the level up.
    _eventBus.Raise(EventLevelAdded{level});
}

ModelLevel ServiceLevels::GetModelLevel(std::string_view id) const {
    const auto place = _places.find(id);
    return place == _places.end() ? ModelLevel{} : _levels[place->second];
}

bool ConditionLevelVisible::IsSatisfiedBy(const ModelLevel& level) const {
    return _providerTime.GetTimeNow() >= level.DateTimeVisible();
}

std::shared_ptr<const ICondition<ModelLevel>> ConditionLevelType::AsOperand() const {
    return std::make_shared<ConditionLevelType>(*this);
}

void InstallerLevelsCore::InstallBindings(Container& container) {
    container.Bind<FactoryModelLevel>().As<IFactoryModelLevel>();
    container.Bind<ServiceLevels>().As<IServiceLevels>();
    container.Bind<ConditionLevelVisible>().As<IConditionLevelVisible>();
}

}  // namespace jigsaw::inline levels
