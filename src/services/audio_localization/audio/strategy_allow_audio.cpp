/*
 * Saves the player's audio switches and announces each setting on the event bus.
 */
#include "services/audio_localization/audio/strategy_allow_audio.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {

void StateAllowAudio::Describe(Fields<StateAllowAudio>& fields) {
    fields("m", &StateAllowAudio::_audioAllowed);
}

void StrategyAllowAudio::SetAudioAllowed(std::string_view keyStrategy, bool value) {
    // The whole state is copied, changed and set back, so the other switch keeps its value. The
    // event comes last, so listeners already read the new one.
    StateAllowAudio state = _storageState.SmartState().Get();
    state.SetAllowed(keyStrategy, value);
    _storageState.SmartState().Set(std::move(state));
    _eventBus.Raise(EventAudioAllowChanged{std::string(keyStrategy), value});
}

}  // namespace jigsaw::inline services
