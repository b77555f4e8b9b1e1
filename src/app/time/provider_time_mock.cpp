/*
 * Runs a tester's clock as a base date plus a stopwatch. The first reading fixes the base, and
 * later readings only add the elapsed time to it, so a record saved afterwards does not move a
 * clock that is already running.
 */
#include "app/time/provider_time_mock.hpp"

#include "engine/core/log.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline app {

void ConfigTimeMock::Describe(Fields<ConfigTimeMock>& fields) {
    fields("mockTime", &ConfigTimeMock::mockTime);
    fields("fromDateTime", &ConfigTimeMock::fromDateTime);
    fields("isTimeSynced", &ConfigTimeMock::isTimeSynced);
}

DateTime ProviderTimeMock::GetTimeNow() const {
    if (!_fromDateTime) Initialize();
    constexpr std::int64_t Millisecond = IClock::TicksPerSecond / 1000;
    // Integer division drops what is below a millisecond: 2.7 ms on the stopwatch adds 2 ms.
    return *_fromDateTime + TimeSpan(_stopwatch.ElapsedTicks() / Millisecond * Millisecond);
}

ConfigTimeMock ProviderTimeMock::GetConfigMock() const {
    if (_storage.SmartState().Has()) return _storage.SmartState().Get();
    // Without a record mockTime stays false, and the text is the device's time in the form that
    // ParseTime accepts.
    return {.fromDateTime = DateTime::Now().ToString(HelperTimeParser::FormatParse)};
}

void ProviderTimeMock::Initialize() const {
    _stopwatch.Restart();
    UpdateFromTime();
}

void ProviderTimeMock::UpdateFromTime() const {
    DateTime from = DateTime::Now();
    Guarded([&] {
        const ConfigTimeMock config = GetConfigMock();
        from = config.mockTime ? HelperTimeParser::ParseTime(config.fromDateTime) : DateTime::Now();
    });
    _fromDateTime = from;
}

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

void BindProviderTimeMock(Container& container) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<ConfigTimeMock>(
        container, KeyStorageTime::ConfigTimeMock);
    container.Bind<ProviderTimeMock>().As<IProviderTime, ProviderTimeMock>();
}

}  // namespace jigsaw::DiExtensions
