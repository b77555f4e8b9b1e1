// The front of the level catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "features/catalogue/chunks/consumer_config_level.hpp"
#include "features/catalogue/chunks/service_load_chunk.hpp"

namespace jigsaw::inline features {

class IServiceConfigLevels {
public:
    virtual ~IServiceConfigLevels() = default;

    /// Loads the chunks of each level type and hands their levels to the consumers. It never fails.
    virtual Task<> TryUpdateConfigLevels(OptionsLoadConfigLevels options) = 0;

    /// Level ids in document order; none for a chunk that is not held.
    virtual std::vector<std::string> GetLevelsInChunk(std::string_view chunkId) const = 0;
    virtual std::vector<SharedChunk> GetReceivedChunks() const = 0;

    /// After each update: the local one, and the one with downloads, which may end after start-up has.
    Event<> OnUpdatedConfig;
};

class ServiceConfigLevels final : public IServiceConfigLevels, public Owner {
public:
    ServiceConfigLevels(std::vector<IConsumerConfigLevel*> consumers, IServiceLoadChunksRequested& loader,
                        IContainerChunksReceived& received, std::vector<IProviderChunksRequests*> providers)
        : _consumers(std::move(consumers)),
          _loader(loader),
          _received(received),
          _providers(std::move(providers)) {}

    Task<> TryUpdateConfigLevels(OptionsLoadConfigLevels options) override;
    std::vector<std::string> GetLevelsInChunk(std::string_view chunkId) const override;
    std::vector<SharedChunk> GetReceivedChunks() const override;

private:
    Task<> UpdateLevelType(IProviderChunksRequests* provider, OptionsLoadConfigLevels options);
    void Consume(const ModelChunk& chunk);

    std::vector<IConsumerConfigLevel*> _consumers;
    IServiceLoadChunksRequested& _loader;
    IContainerChunksReceived& _received;
    std::vector<IProviderChunksRequests*> _providers;
};

}  // namespace jigsaw::inline features
