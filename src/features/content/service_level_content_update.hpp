// Once a day the pools are refilled, and whatever is drawn from them is drawn anew.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/provider_time.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class IContainerPools;
class IHandlerContentPool;

struct StateUpdateContent {
    static constexpr std::string_view Key = "StateContentUpdate";

    DateTime dateTimeUpdated;
    /// An update is wanted, whatever the time.
    bool dirty = false;

    static void Describe(Fields<StateUpdateContent>& fields);
};

/// Level ids that a feature has drawn and keeps, under a key of its own.
struct StateContentGenerated {
    static constexpr std::string_view FileName = "storage/content/content_generated/content_generated";

    std::vector<std::string> content;

    static void Describe(Fields<StateContentGenerated>& fields);
};

/// The time of day of the update, and the pattern that it is written in.
struct ConfigContentUpdate {
    std::string dateTimeUpdate = "04:00:00";
    std::string formatDateTime = "g";
};

class IContainerContentUpdate {
public:
    virtual ~IContainerContentUpdate() = default;
    virtual bool ShouldUpdatePools() const = 0;
    virtual void SetStateContentUpdated() = 0;
    virtual void SetDirty() = 0;
};

class ContainerContentUpdate final : public IContainerContentUpdate {
public:
    /// Throws std::invalid_argument when the time does not match its pattern.
    ContainerContentUpdate(const ConfigContentUpdate& config,
                           IStorage<StateUpdateContent>& storageUpdateContent, IProviderTime& providerTime);

    bool ShouldUpdatePools() const override;
    void SetStateContentUpdated() override;
    void SetDirty() override;

private:
    TimeSpan _timeUpdate;
    IStorage<StateUpdateContent>& _storageUpdateContent;
    IProviderTime& _providerTime;
};

/// Keeps content that it has drawn from the pools. Those bound earlier draw first.
class IHandlerLevelContentUpdate {
public:
    virtual ~IHandlerLevelContentUpdate() = default;

    /// False forces an update.
    virtual bool EnsureValidContent() = 0;
    virtual void OnRegenerateContent() = 0;
};

class IServiceLevelContentUpdate {
public:
    virtual ~IServiceLevelContentUpdate() = default;

    /// Call it before reading generated content: nothing else starts an update. A failure reaches the
    /// caller, and the next call tries again.
    virtual void TryUpdate() = 0;
};

class ServiceLevelContentUpdate final : public IServiceLevelContentUpdate {
public:
    ServiceLevelContentUpdate(std::vector<IHandlerContentPool*> handlersPool,
                              std::vector<IHandlerLevelContentUpdate*> consumers,
                              IContainerContentUpdate& contentUpdate, IContainerPools& pools)
        : _handlersPool(std::move(handlersPool)),
          _consumers(std::move(consumers)),
          _contentUpdate(contentUpdate),
          _pools(pools) {}

    void TryUpdate() override;

private:
    bool ShowUpdateContent() const;

    /// Held while the pools are refilled and the content is drawn from them; the same thread may take it
    /// again.
    std::recursive_mutex _lock;

    std::vector<IHandlerContentPool*> _handlersPool;
    std::vector<IHandlerLevelContentUpdate*> _consumers;
    IContainerContentUpdate& _contentUpdate;
    IContainerPools& _pools;
};

/// What the levels' content gives the daily update.
struct InstallerOptionsLevelsContentUpdate {
    ConfigContentUpdate configContentUpdate;
};

class InstallerLevelsContentUpdate
    : public FeatureInstaller<InstallerLevelsContentUpdate, const InstallerOptionsLevelsContentUpdate&> {
public:
    explicit InstallerLevelsContentUpdate(const InstallerOptionsLevelsContentUpdate& options)
        : _configContentUpdate(options.configContentUpdate) {}

    void InstallBindings(Container& container);

private:
    ConfigContentUpdate _configContentUpdate;
};

struct InstallerLevelsContentStorageGenerated : FeatureInstaller<InstallerLevelsContentStorageGenerated> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
