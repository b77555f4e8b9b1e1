// The daily puzzles, by month and day. All dates are local wall-clock values.
#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collections/comparer.hpp"
#include "collections/keys_cache.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/installer.hpp"
#include "engine/di/lifecycle.hpp"
#include "levels/service_levels.hpp"

namespace jigsaw::inline features {

/// The daily levels of one month. Copies share their days, so one obtained earlier sees days filed later.
/// The default value stands for a month that does not exist, and answers everything with nothing.
class ContainerLevelsDaily {
public:
    ContainerLevelsDaily() = default;
    ContainerLevelsDaily(jigsaw::DateTime dateTime, std::string key)
        : Key(std::move(key)), DateTime(dateTime) {}

    /// Replaces any level of the same day.
    void AddLevel(const ModelLevel& level);

    /// Visible or not, by day.
    std::vector<ModelLevel> GetLevels() const;
    ModelLevel GetLevelAtDay(int day) const;
    bool ContainsLevel(const ModelLevel& level) const;

    /// "06_24". The monthly rewards are saved under it.
    std::string Key;
    /// The month's first midnight.
    jigsaw::DateTime DateTime;

private:
    std::shared_ptr<std::map<int, ModelLevel>> _mapLevelsDays;
};

/// The frame of an input iterator that makes each level as the walk reaches it: `Derived::Advance` puts the
/// next level in `_level`, or makes the iterator the end, whose source is null. Only the end is compared
/// with.
template <class Derived, class Source>
class IteratorLevelsAsRead {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ModelLevel;
    using difference_type = std::ptrdiff_t;
    using pointer = const ModelLevel*;
    using reference = const ModelLevel&;

    const ModelLevel& operator*() const { return _level; }
    const ModelLevel* operator->() const { return &_level; }
    Derived& operator++() {
        auto& self = static_cast<Derived&>(*this);
        self.Advance();
        return self;
    }
    void operator++(int) { ++*this; }
    bool operator==(const IteratorLevelsAsRead& other) const { return _source == other._source; }

protected:
    const Source* _source = nullptr;
    ModelLevel _level;
};

class IServiceLevelsDaily;

/// The daily levels of the days before a date, newest first, up to the first day without one. Visibility is
/// not tested. It is walked as it is read, from its start at each walk, so it sees levels filed meanwhile; it
/// reads the service that made it, and lasts as long as that.
class LevelsBeforeDate {
public:
    class Iterator : public IteratorLevelsAsRead<Iterator, IServiceLevelsDaily> {
    public:
        Iterator() = default;
        Iterator(const IServiceLevelsDaily& daily, DateTime dateTime) : _dateTime(dateTime) {
            _source = &daily;
            Advance();
        }

    private:
        friend IteratorLevelsAsRead;
        void Advance();

        DateTime _dateTime;
    };

    LevelsBeforeDate(const IServiceLevelsDaily& daily, DateTime dateTime)
        : _daily(daily), _dateTime(dateTime) {}

    Iterator begin() const { return {_daily, _dateTime}; }
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    const IServiceLevelsDaily& _daily;
    DateTime _dateTime;
};

class IServiceLevelsDaily {
public:
    virtual ~IServiceLevelsDaily() = default;

    /// Every month that has a level, in no particular order.
    virtual std::vector<ContainerLevelsDaily> GetLevelsDaily() const = 0;

    /// Yesterday's for as long as today has no visible level; empty when neither has.
    virtual ModelLevel GetLevelToday() const = 0;

    /// From the day before, backwards, up to the first day without a level. Visibility is not tested.
    LevelsBeforeDate GetLevelsBeforeDate(DateTime dateTime) const { return {*this, dateTime}; }

    virtual ContainerLevelsDaily GetLevelsDaily(DateTime dateTime) const = 0;
    virtual ContainerLevelsDaily GetLevelsDaily(std::string_view key) const = 0;
    virtual ContainerLevelsDaily GetLevelsDailyForLevel(const ModelLevel& level) const = 0;
};

class ServiceLevelsDaily final : public IServiceLevelsDaily, public IInitializable, public Owner {
public:
    ServiceLevelsDaily(IEventBus& eventBus, IConditionLevelVisible& conditionLevelVisible,
                       IProviderTime& providerTime);

    void Initialize() override;
    std::vector<ContainerLevelsDaily> GetLevelsDaily() const override;
    ModelLevel GetLevelToday() const override;
    ContainerLevelsDaily GetLevelsDaily(DateTime dateTime) const override;
    ContainerLevelsDaily GetLevelsDaily(std::string_view key) const override;
    ContainerLevelsDaily GetLevelsDailyForLevel(const ModelLevel& level) const override;

private:
    void OnEventLevelAdded(const EventLevelAdded& event);
    ModelLevel GetLevelAtDay(DateTime dateTime) const;
    const std::string& GetKeyChunk(DateTime dateTime) const;

    OrderedMap<std::string, ContainerLevelsDaily> _mapLevels;
    IEventBus& _eventBus;
    IConditionLevelVisible& _conditionLevelVisible;
    IProviderTime& _providerTime;
    /// By the month's first midnight, so that it holds a key for each month asked for, not for each moment.
    mutable KeysCache<DateTime> _keysCache;
};

/// The visible levels of some days of a month, none of a month that has not begun. It is walked as it is
/// read, from its start at each walk: the clock and each day's visibility are read as the walk reaches them.
/// It lasts as long as the clock and the condition that made it.
class MonthLevels {
public:
    class Iterator : public IteratorLevelsAsRead<Iterator, MonthLevels> {
    public:
        Iterator() = default;
        explicit Iterator(const MonthLevels& days);

    private:
        friend IteratorLevelsAsRead;
        void Advance();

        int _day = 0;
        int _lastDay = 0;
    };

    /// `countLevels` bounds the days, counted from the first, or from the last when `reversed`; a negative
    /// one takes the whole month.
    MonthLevels(IProviderTime& providerTime, IConditionLevelVisible& conditionLevelVisible,
                ContainerLevelsDaily month, int countLevels, bool reversed)
        : _providerTime(providerTime),
          _conditionLevelVisible(conditionLevelVisible),
          _month(std::move(month)),
          _countLevels(countLevels),
          _reversed(reversed) {}

    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    IProviderTime& _providerTime;
    IConditionLevelVisible& _conditionLevelVisible;
    ContainerLevelsDaily _month;
    int _countLevels;
    bool _reversed;
};

/// The visible levels of a month; none of a month that has not begun.
class IProviderMonthLevels {
public:
    virtual ~IProviderMonthLevels() = default;

    /// From the last day down to the first.
    virtual MonthLevels GetLevelsReversed(const ContainerLevelsDaily& month) const = 0;

    /// Those among the days 1 to `countLevels`, or of the whole month for a negative count.
    virtual MonthLevels GetFirstLevels(const ContainerLevelsDaily& month, int countLevels) const = 0;
};

class ProviderMonthLevels final : public IProviderMonthLevels {
public:
    ProviderMonthLevels(IProviderTime& providerTime, IConditionLevelVisible& conditionLevelVisible)
        : _providerTime(providerTime), _conditionLevelVisible(conditionLevelVisible) {}

    MonthLevels GetLevelsReversed(const ContainerLevelsDaily& month) const override {
        return {_providerTime, _conditionLevelVisible, month, -1, true};
    }
    MonthLevels GetFirstLevels(const ContainerLevelsDaily& month, int countLevels) const override {
        return {_providerTime, _conditionLevelVisible, month, countLevels, false};
    }

private:
    IProviderTime& _providerTime;
    IConditionLevelVisible& _conditionLevelVisible;
};

/// The latest month first.
class ComparerContainerLevelsDailyDefault final : public IComparer<ContainerLevelsDaily> {
public:
    int Compare(const ContainerLevelsDaily& a, const ContainerLevelsDaily& b) const override {
        return CompareValues(b.DateTime, a.DateTime);
    }
};

struct InstallerLevelsDailyCore : FeatureInstaller<InstallerLevelsDailyCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
