/*
 * Files daily levels by month and day as they are announced, and walks them by date. Each added
 * level goes into the container of its month, under a key made of month and year, and within it
 * under its day. Lookups by date turn the date into that key first and then ask the container for
 * the day, and an empty container or level stands for a miss at either step. The two iterators
 * build on these lookups: one goes back day by day across months, the other stays within one month
 * and tests visibility.
 */
#include "features/catalogue/daily/service_levels_daily.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/di/container.hpp"

namespace jigsaw::inline features {
namespace {

// Month first, then the last two digits of the year, both padded: March 2005 gives 2005 % 100 = 5
// and so "03_05".
std::string BuildKeyChunk(const DateTime& month) {
    return fmt::format("{:02}_{:02}", month.Month(), month.Year() % 100);
}

// The month comes from the level's chunk and not from its visible date, which gives only the day;
// the level must have the chunk component.
DateTime MonthOf(const ModelLevel& level) {
    return level.GetComponent<ComponentConfigLevelChunk>().ChunkDateTime;
}

}  // namespace

void ContainerLevelsDaily::AddLevel(const ModelLevel& level) {
    // Made at the first level, so an empty container holds no map. The service adds a level as
    // soon as it creates a month, so the copies it hands out have a map to share.
    if (!_mapLevelsDays) _mapLevelsDays = std::make_shared<std::map<int, ModelLevel>>();
    (*_mapLevelsDays)[level.DateTimeVisible().Day()] = level;
}

std::vector<ModelLevel> ContainerLevelsDaily::GetLevels() const {
    std::vector<ModelLevel> levels;
    if (!_mapLevelsDays) return levels;
    for (const auto& [day, level] : *_mapLevelsDays) levels.push_back(level);
    return levels;
}

ModelLevel ContainerLevelsDaily::GetLevelAtDay(int day) const {
    if (!_mapLevelsDays) return {};
    const auto found = _mapLevelsDays->find(day);
    return found == _mapLevelsDays->end() ? ModelLevel{} : found->second;
}

bool ContainerLevelsDaily::ContainsLevel(const ModelLevel& level) const {
    // The empty level is ruled out first, since a day without a level also gives an empty one and
    // the two could compare equal.
    return !level.IsEmpty() && GetLevelAtDay(level.DateTimeVisible().Day()) == level;
}

ServiceLevelsDaily::ServiceLevelsDaily(IEventBus& eventBus, IConditionLevelVisible& conditionLevelVisible,
                                       IProviderTime& providerTime)
    : _eventBus(eventBus),
      _conditionLevelVisible(conditionLevelVisible),
      _providerTime(providerTime),
      _keysCache(BuildKeyChunk) {}

void ServiceLevelsDaily::Initialize() {
    _eventBus.Register<EventLevelAdded>({this, &ServiceLevelsDaily::OnEventLevelAdded});
}

void ServiceLevelsDaily::OnEventLevelAdded(const EventLevelAdded& event) {
    const ModelLevel& level = event.ModelLevel;
    if (!level.IsOfType(KeyLevelType::Daily)) return;

    const DateTime month = MonthOf(level);
    const std::string key = GetKeyChunk(month);
    // Creates the month only when its key is new; otherwise the container that is there takes the
    // level and keeps its date.
    _mapLevels.try_emplace(key, month, key).first->second.AddLevel(level);
}

std::vector<ContainerLevelsDaily> ServiceLevelsDaily::GetLevelsDaily() const {
    std::vector<ContainerLevelsDaily> months;
    for (const auto& [key, month] : _mapLevels) months.push_back(month);
    return months;
}

ModelLevel ServiceLevelsDaily::GetLevelToday() const {
    const DateTime now = _providerTime.GetTimeNow();
    // Both days come from one reading of the clock, so midnight cannot fall between them. Each is
    // looked up in its own month: on 1 July the second try is 30 June, under the key of June.
    for (const DateTime day : {now, now.AddDays(-1)}) {
        const ModelLevel level = GetLevelAtDay(day);
        if (!level.IsEmpty() && _conditionLevelVisible.IsSatisfiedBy(level)) return level;
    }
    return {};
}

void LevelsBeforeDate::Iterator::Advance() {
    // A level without a date has the first of all days, and its date may well be passed in here.
    if (_dateTime.Date() > DateTime::MinValue) {
        _dateTime = _dateTime.AddDays(-1);
        // The month is looked up anew at each step, so the walk passes from 1 July to 30 June
        // without a break. Stepping back before looking leaves the starting date itself out.
        _level = _source->GetLevelsDaily(_dateTime).GetLevelAtDay(_dateTime.Day());
        if (!_level.IsEmpty()) return;
    }
    *this = {};
}

ContainerLevelsDaily ServiceLevelsDaily::GetLevelsDaily(DateTime dateTime) const {
    return GetLevelsDaily(GetKeyChunk(dateTime));
}

ContainerLevelsDaily ServiceLevelsDaily::GetLevelsDaily(std::string_view key) const {
    // An unknown key gives an empty container, whose lookups in turn give empty levels.
    return _mapLevels.GetOr(key, {});
}

ContainerLevelsDaily ServiceLevelsDaily::GetLevelsDailyForLevel(const ModelLevel& level) const {
    return GetLevelsDaily(MonthOf(level));
}

ModelLevel ServiceLevelsDaily::GetLevelAtDay(DateTime dateTime) const {
    return GetLevelsDaily(dateTime).GetLevelAtDay(dateTime.Day());
}

const std::string& ServiceLevelsDaily::GetKeyChunk(DateTime dateTime) const {
    return _keysCache.GetKey(DateTime(dateTime.Year(), dateTime.Month(), 1));
}

// Sets the day just outside the range, as Advance moves before it looks. For June with a count of
// 5, forwards runs from 0 to 5 and visits 1 to 5; reversed runs from 31 to 26 and visits 30 to 26.
// A count of 40 is cut to 30. An early return leaves the source null, which is the end.
MonthLevels::Iterator::Iterator(const MonthLevels& days) {
    const ContainerLevelsDaily& month = days._month;
    if (days._countLevels == 0 || days._providerTime.GetTimeNow().Date() < month.DateTime.Date()) return;
    const int daysInMonth = DateTime::DaysInMonth(month.DateTime.Year(), month.DateTime.Month());
    const int count = days._countLevels < 0 ? daysInMonth : std::min(days._countLevels, daysInMonth);
    _source = &days;
    _day = days._reversed ? daysInMonth + 1 : 0;
    _lastDay = days._reversed ? daysInMonth + 1 - count : count;
    Advance();
}

void MonthLevels::Iterator::Advance() {
    const bool reversed = _source->_reversed;
    // `_lastDay` is itself visited: the loop stops once that day has been looked at. Days without
    // a level and hidden ones are passed over, not taken as the end.
    while (_day != _lastDay) {
        _day += reversed ? -1 : 1;
        _level = _source->_month.GetLevelAtDay(_day);
        if (!_level.IsEmpty() && _source->_conditionLevelVisible.IsSatisfiedBy(_level)) return;
    }
    *this = {};
}

void InstallerLevelsDailyCore::InstallBindings(Container& container) {
    container.Bind<ProviderMonthLevels>().As<IProviderMonthLevels>();
    // Bound as IInitializable as well, so that the lifecycle calls Initialize; without that the
    // service would not hear of added levels and would stay empty.
    container.Bind<ServiceLevelsDaily>().As<IServiceLevelsDaily, IInitializable>();
}

}  // namespace jigsaw::inline features
