// The player's two switches.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/bus/event_bus.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

struct KeyStrategyAllowAudio {
    static constexpr auto Music = "music";
    static constexpr auto Sound = "sound";
};

struct KeyEventStrategyAudio {
    static constexpr std::string_view EventAudioAllowChanged = "EventAudioAllowChanged";
};

/// On the application's bus whenever a switch is set, also to the value that it had.
struct EventAudioAllowChanged {
    static constexpr std::string_view Key = KeyEventStrategyAudio::EventAudioAllowChanged;

    std::string KeyStrategy;
    bool Value = false;
};

class IStrategyAllowAudio {
public:
    virtual ~IStrategyAllowAudio() = default;

    /// True until the switch has been set.
    virtual bool IsAllowed(std::string_view keyStrategy) const = 0;
    virtual void SetAudioAllowed(std::string_view keyStrategy, bool value) = 0;
};

struct KeyStateAllowAudio {
    /// The saved record's key.
    static constexpr auto KeySmartState = "StateAudio";
};

class StateAllowAudio {
public:
    static void Describe(Fields<StateAllowAudio>& fields);

    /// True for a switch that was never set.
    bool GetAllowed(std::string_view key) const { return _audioAllowed.GetOr(key, true); }
    void SetAllowed(std::string_view key, bool value) { _audioAllowed[key] = value; }

private:
    OrderedMap<std::string, bool> _audioAllowed;
};

class StrategyAllowAudio final : public IStrategyAllowAudio {
public:
    StrategyAllowAudio(IStorage<StateAllowAudio>& storageState, IEventBus& eventBus)
        : _storageState(storageState), _eventBus(eventBus) {}

    bool IsAllowed(std::string_view keyStrategy) const override {
        return _storageState.SmartState().Get().GetAllowed(keyStrategy);
    }
    void SetAudioAllowed(std::string_view keyStrategy, bool value) override;

private:
    IStorage<StateAllowAudio>& _storageState;
    IEventBus& _eventBus;
};

}  // namespace jigsaw::inline services
