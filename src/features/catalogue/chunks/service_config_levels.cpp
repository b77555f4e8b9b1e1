/*
 * Runs a catalogue update: each provider's requests are loaded in turn, and the levels of the
 * resulting chunks go to every consumer before the update event is raised.
 */
#include "features/catalogue/chunks/service_config_levels.hpp"

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {

Task<> ServiceConfigLevels::TryUpdateConfigLevels(OptionsLoadConfigLevels options) {
    // A provider whose load fails is passed over, so the others still load and the event still
    // follows.
    for (IProviderChunksRequests* provider : _providers)
        co_await Succeeds(UpdateLevelType(provider, options));
    Guarded([this] { OnUpdatedConfig(); });
}

Task<> ServiceConfigLevels::UpdateLevelType(IProviderChunksRequests* provider,
                                            OptionsLoadConfigLevels options) {
    const std::vector<SharedChunk> chunks =
        co_await _loader.LoadRequestedChunks(provider->GetRequestedChunks(), options);
    for (const SharedChunk& chunk : chunks) Consume(*chunk);
}

void ServiceConfigLevels::Consume(const ModelChunk& chunk) {
    for (const auto& config : chunk.Configs) {
        for (IConsumerConfigLevel* consumer : _consumers)
            Guarded([&] { consumer->OnReceivedConfig(config); });
    }
}

}  // namespace jigsaw::inline features
