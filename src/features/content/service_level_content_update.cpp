/*
 * Decides when the generated content is out of date and rebuilds it in one pass.
 * ContainerContentUpdate compares the saved time of the last update with today's update time, and
 * ServiceLevelContentUpdate also asks its consumers whether what they keep still holds. When
 * either calls for an update, the pools are emptied and refilled by their handlers, the consumers
 * draw again, and the new time is saved last.
 */
#include "features/content/service_level_content_update.hpp"

#include <algorithm>

#include "features/content/content_pools.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void StateUpdateContent::Describe(Fields<StateUpdateContent>& fields) {
    fields("dt", &StateUpdateContent::dateTimeUpdated);
    fields("d", &StateUpdateContent::dirty);
}

void StateContentGenerated::Describe(Fields<StateContentGenerated>& fields) {
    fields("c", &StateContentGenerated::content);
}

ContainerContentUpdate::ContainerContentUpdate(const ConfigContentUpdate& config,
                                               IStorage<StateUpdateContent>& storageUpdateContent,
                                               IProviderTime& providerTime)
    : _timeUpdate(TimeSpan::ParseExact(config.dateTimeUpdate, config.formatDateTime)),
      _storageUpdateContent(storageUpdateContent),
      _providerTime(providerTime) {}

// A first run has MinValue as its saved time and updates at once, as a dirty state does.
bool ContainerContentUpdate::ShouldUpdatePools() const {
    const StateUpdateContent state = _storageUpdateContent.SmartState().Get();
    if (state.dirty || state.dateTimeUpdated == DateTime::MinValue) return true;

    const DateTime now = _providerTime.GetTimeNow();
    // Today's date with the configured time. With 04:00:00 and a last update yesterday at 05:00, a
    // call at 03:59 today gives false and one at 04:00 gives true; after that update the saved
    // time is no longer before due, so later calls today give false.
    const DateTime due(now.Year(), now.Month(), now.Day(), _timeUpdate.Hours(), _timeUpdate.Minutes(),
                       _timeUpdate.Seconds());
    return state.dateTimeUpdated < due && now >= due;
}

void ContainerContentUpdate::SetStateContentUpdated() {
    // Leaving dirty out resets it to false, so this also ends a request made by SetDirty.
    _storageUpdateContent.SmartState().Set({.dateTimeUpdated = _providerTime.GetTimeNow()});
}

void ContainerContentUpdate::SetDirty() {
    // The time is carried over, since Set replaces the whole state.
    _storageUpdateContent.SmartState().Set(
        {.dateTimeUpdated = _storageUpdateContent.SmartState().Get().dateTimeUpdated, .dirty = true});
}

void ServiceLevelContentUpdate::TryUpdate() {
    if (!ShowUpdateContent()) return;

    const std::lock_guard lock(_lock);
    _pools.Clear();
    // The handlers must all have run before a consumer draws, or it would draw from pools still
    // partly empty.
    for (IHandlerContentPool* handler : _handlersPool) handler->FillPool(_pools);
    for (IHandlerLevelContentUpdate* consumer : _consumers) consumer->OnRegenerateContent();
    // Saved last: if a handler or consumer throws, the old time and dirty flag stay, and the
    // update remains due.
    _contentUpdate.SetStateContentUpdated();
}

bool ServiceLevelContentUpdate::ShowUpdateContent() const {
    // The consumers are asked only when the time and the flag call for nothing, and the first
    // invalid one ends the search. With no consumers this part is false.
    return _contentUpdate.ShouldUpdatePools() ||
           !std::ranges::all_of(_consumers, &IHandlerLevelContentUpdate::EnsureValidContent);
}

void InstallerLevelsContentUpdate::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateUpdateContent>(container,
                                                                                 StateUpdateContent::Key);
    container.Bind<ContainerContentUpdate>().As<IContainerContentUpdate>().WithArguments(
        _configContentUpdate);
    ExtensionsStorageState::BindStorageStateInFile<ContentPool>(container, ContainerPools::FileName);
    container.Bind<ContainerPools>().As<IContainerPools>();
    container.Bind<ServiceLevelContentUpdate>().As<IServiceLevelContentUpdate>();
}

void InstallerLevelsContentStorageGenerated::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<StateContentGenerated>(container,
                                                                          StateContentGenerated::FileName);
}

}  // namespace jigsaw::inline features
