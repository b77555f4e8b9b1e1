// The daily puzzles' calendar: a section for every month that has begun, newest first, each with its name,
// its count of completed puzzles, a toggle and a grid of its days. Today's puzzle has a card of its own.
#pragma once

#include <string>

#include "collections/map_key.hpp"
#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The month of one section of the calendar. Without it a section reads as an empty month.
struct ComponentContextSectionMonth : IComponentContextViewModel {
    ContainerLevelsDaily ContainerLevelsDaily;
};

/// Which sections the player has closed, for as long as the game runs.
class IServiceSectionMonthListShowState {
public:
    virtual ~IServiceSectionMonthListShowState() = default;

    virtual bool Get(const std::string& key) const = 0;
    /// Tells every listener, also when nothing changed.
    virtual void Set(const std::string& key, bool value) = 0;

    Event<> OnChanged;
};

class ServiceSectionMonthListShowState final : public IServiceSectionMonthListShowState {
public:
    explicit ServiceSectionMonthListShowState(bool defaultShownState)
        : _defaultShownState(defaultShownState) {}

    bool Get(const std::string& key) const override;
    void Set(const std::string& key, bool value) override;

private:
    bool _defaultShownState;
    ContainerMapKey<bool> _mapValues;
};

/// The key under which a month's section keeps its state.
std::string KeySectionMonth(const ContainerLevelsDaily& month);

struct ConfigLabelSectionMonthCountLevels {
    Color colorNonCompleted;
    Color colorCompleted;
};

struct InstallerOptionsLevelDailyUI {
    ConfigLabelSectionMonthCountLevels configLabelSectionMonthCountLevels;
    /// The view-model configurations of a month's section, of a card in its grid, and of today's card.
    Resource configViewModelSection;
    Resource configViewModelLevel;
    Resource configViewModelLevelToday;
};

/// The pieces that the daily page's configurations name, into the project's container.
struct InstallerLevelDailyUI : FeatureInstaller<InstallerLevelDailyUI, const InstallerOptionsLevelDailyUI&> {
    explicit InstallerLevelDailyUI(const InstallerOptionsLevelDailyUI& options)
        : configLabelSectionMonthCountLevels(options.configLabelSectionMonthCountLevels),
          configViewModelSection(options.configViewModelSection),
          configViewModelLevel(options.configViewModelLevel),
          configViewModelLevelToday(options.configViewModelLevelToday) {}

    void InstallBindings(Container& container);

    ConfigLabelSectionMonthCountLevels configLabelSectionMonthCountLevels;
    Resource configViewModelSection;
    Resource configViewModelLevel;
    Resource configViewModelLevelToday;
};

}  // namespace jigsaw::inline features
