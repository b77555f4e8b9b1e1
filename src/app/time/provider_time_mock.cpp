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
    if (!_fromDateTime) {
        _stopwatch.Restart();
        _fromDateTime = ReadFromTime();
    }
    constexpr std::int64_t Millisecond = IClock::TicksPerSecond / 1000;
    return *_fromDateTime + TimeSpan(_stopwatch.ElapsedTicks() / Millisecond * Millisecond);
}

ConfigTimeMock ProviderTimeMock::GetConfigMock() const {
    if (_storage.SmartState().Has()) return _storage.SmartState().Get();
    return {.fromDateTime = DateTime::Now().ToString(HelperTimeParser::FormatParse)};
}

DateTime ProviderTimeMock::ReadFromTime() const {
    DateTime from = DateTime::Now();
    if (const ConfigTimeMock config = GetConfigMock(); config.mockTime) {
        Guarded([&] { from = HelperTimeParser::ParseTime(config.fromDateTime); });
    }
    return from;
}

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

void BindProviderTimeMock(Container& container) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<ConfigTimeMock>(container,
                                                                                    "ConfigTimeMock");
    container.Bind<ProviderTimeMock>().As<IProviderTime, ProviderTimeMock>();
}

}  // namespace jigsaw::DiExtensions
