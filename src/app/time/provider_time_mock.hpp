#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/time/provider_time.hpp"
#include "engine/core/clock.hpp"
#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline app {

struct HelperTimeParser {
    static constexpr std::string_view FormatParse = "dd.MM.yyyy HH:mm:ss";

    /// Throws for a text in any other form.
    static DateTime ParseTime(std::string_view text) { return DateTime::ParseExact(text, FormatParse); }
};

struct KeyStorageTime {
    static constexpr std::string_view ConfigTimeMock = "ConfigTimeMock";
};

struct ConfigTimeMock {
    static void Describe(Fields<ConfigTimeMock>& fields);

    bool mockTime = false;
    /// As `HelperTimeParser` reads it.
    std::string fromDateTime = {};
    bool isTimeSynced = false;
};

/// A clock for testers. At its first reading it shows the stored date, or else the device's, and runs on from
/// there.
class ProviderTimeMock final : public IProviderTime {
public:
    explicit ProviderTimeMock(IStorage<ConfigTimeMock>& storage) : _storage(storage) {}

    bool IsTimeSynced() const override { return true; }
    DateTime GetTimeNow() const override;
    bool IsTimeMock() const override { return _storage.SmartState().Get().mockTime; }

    ConfigTimeMock GetConfigMock() const;

    /// A running clock takes the new date at the next start.
    void SetConfigMock(ConfigTimeMock config) { _storage.SmartState().Set(std::move(config)); }

private:
    /// Starts the stopwatch and takes the base.
    void Initialize() const;
    /// The stored date when the record asks for one, else the device's; the device's also when the record
    /// cannot be read.
    void UpdateFromTime() const;

    IStorage<ConfigTimeMock>& _storage;
    mutable std::optional<DateTime> _fromDateTime;
    mutable Stopwatch _stopwatch;
};

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

/// For a test build, in place of the device clock.
void BindProviderTimeMock(Container& container);

}  // namespace jigsaw::DiExtensions
