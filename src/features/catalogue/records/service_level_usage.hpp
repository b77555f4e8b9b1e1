// When each level was last used in each way. The player's lists are sorted by these stamps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyLevelUsage {
    static constexpr std::string_view UsageStarted = "s";
    static constexpr std::string_view UsageCompleted = "c";
    static constexpr std::string_view UsagePurchased = "p";
    static constexpr std::string_view UsageUnlocked = "ul";
};

struct KeyStorageLevelUsage {
    static constexpr std::string_view FileStateLevelUsage = "storage/levels/usage/usage";
};

struct StateUsage {
    DateTime dateTime;

    static void Describe(Fields<StateUsage>& fields);
};

/// The saved record of one usage key.
struct ContainerStatesUsages {
    /// By level id.
    OrderedMap<std::string, StateUsage> mapLevelUsage;

    /// The first moment of year 1 for a level without a stamp.
    DateTime GetLevelUsage(std::string_view key) const { return mapLevelUsage.GetOr(key, {}).dateTime; }
    void SetLevelUsage(std::string_view key, DateTime value) { mapLevelUsage.insert_or_assign(key, {value}); }
    std::vector<std::string> GetKeysLevels() const;

    static void Describe(Fields<ContainerStatesUsages>& fields);
};

class IServiceLevelUsage {
public:
    virtual ~IServiceLevelUsage() = default;

    /// `DateTime::MinValue` for a level that was never used in that way.
    virtual DateTime GetLevelUsage(std::string_view keyHistory, std::string_view levelId) const = 0;
    virtual std::vector<std::string> GetKeysLevelsInUsage(std::string_view keyHistory) const = 0;
    virtual void SetLevelUsage(std::string_view keyHistory, std::string_view levelId, DateTime value) = 0;
};

class ServiceLevelUsage final : public IServiceLevelUsage {
public:
    explicit ServiceLevelUsage(IStorage<ContainerStatesUsages>& storage) : _storage(storage) {}

    DateTime GetLevelUsage(std::string_view keyHistory, std::string_view levelId) const override;
    std::vector<std::string> GetKeysLevelsInUsage(std::string_view keyHistory) const override;
    void SetLevelUsage(std::string_view keyHistory, std::string_view levelId, DateTime value) override;

private:
    IStorage<ContainerStatesUsages>& _storage;
};

struct InstallerLevelUsage : FeatureInstaller<InstallerLevelUsage> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
