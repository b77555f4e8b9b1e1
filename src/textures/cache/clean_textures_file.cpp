/*
 * Chains two lazy walks: one yields the keys of a quality, the other narrows them to expired,
 * unblocked records, and the service awaits the removal of each key before it asks for the next.
 * Calling the provider or the strategy reads no record yet; that starts with the first step.
 */
#include "textures/cache/clean_textures_file.hpp"

#include <utility>

#include "app/time/provider_time.hpp"
#include "engine/core/pools.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_state_file.hpp"

namespace jigsaw::inline textures {

SequenceTextureKeys ProviderTexturesToCleanFile::ProvideTextures(const std::string& quality) const {
    struct Walk {
        std::optional<std::vector<std::string>> keys;
        std::size_t next = 0;
    };
    return SequenceTextureKeys(
        [this, quality, walk = std::make_shared<Walk>()]() -> std::optional<std::string> {
            if (!walk->keys) walk->keys = _states.GetAllTextures();
            while (walk->next < walk->keys->size()) {
                std::string& key = (*walk->keys)[walk->next++];
                // The index has already moved past this slot, so no later step reads the string
                // that is moved out.
                if (_states.GetStateFile(key).quality == quality) return std::move(key);
            }
            return std::nullopt;
        });
}

SequenceTextureKeys StrategyGetTexturesToCleanFile::GetTexturesToClean(const std::string& quality,
                                                                       SequenceTextureKeys states) const {
    struct Walk {
        explicit Walk(SequenceTextureKeys states) : states(std::move(states)) {}
        ~Walk() {
            // A walk dropped before its end, as when a removal throws, still holds its list and
            // gives it back here.
            if (keys) PoolList<std::string>::RecycleIfRunning(keys);
        }

        SequenceTextureKeys states;
        /// From the pool, from the first step until the last.
        std::shared_ptr<std::vector<std::string>> keys;
        std::size_t next = 0;
        DateTime now;
        bool isStarted = false;
    };
    return SequenceTextureKeys(
        [this, quality, walk = std::make_shared<Walk>(std::move(states))]() -> std::optional<std::string> {
            // Draining `states` runs the provider's walk to its end before the first key is handed
            // out.
            if (!std::exchange(walk->isStarted, true)) {
                walk->keys = PoolList<std::string>::Spawn();
                for (std::string& key : walk->states) walk->keys->push_back(std::move(key));
                walk->now = _providerTime.GetTimeNow();
            }
            if (!walk->keys) return std::nullopt;
            while (walk->next < walk->keys->size()) {
                const std::string& key = (*walk->keys)[walk->next++];
                // The record may have changed since the provider read it.
                const StateTextureFile state = _states.GetStateFile(key);
                // The comparison is strict: with the clock read at 12:00, a record that expires at
                // 12:00 stays and one of 11:59 goes.
                if (!state.blocked && state.quality == quality && state.dateExpiration < walk->now)
                    return key;
            }
            PoolList<std::string>::Recycle(walk->keys);
            return std::nullopt;
        });
}

Task<> ServiceCleanTexturesFile::CleanTextures(std::string quality,
                                               const IStrategyGetTexturesToCleanFile* strategy) {
    // The loop keeps the sequence alive across each wait, which its iterator needs because it
    // points into it. The strategy is held only by pointer and must outlive the task.
    for (const std::string& key : strategy->GetTexturesToClean(quality, _provider.ProvideTextures(quality)))
        co_await _cache.RemoveTexture(key);
}

Task<> ControllerCleanTexturesFile::InitializeProject() {
    CleanTextures().Forget();
    return {};
}

Task<> ControllerCleanTexturesFile::CleanTextures() {
    // Nobody awaits this task, so a failure has to be caught here to be reported.
    try {
        for (const std::string& quality : _keysQualities)
            co_await _cleaner.CleanTextures(quality, &_strategy);
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
}

}  // namespace jigsaw::inline textures
