/*
 * Binds the run-time playlist's configuration fields and empties the clip cache.
 */
#include "services/audio_localization/audio/clip_loading.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(ConfigPlaylistAudios);

void ConfigPlaylistAudios::Describe(Fields<ConfigPlaylistAudios>& fields) {
    fields("keyGroup", &ConfigPlaylistAudios::keyGroup);
    fields("fileExtension", &ConfigPlaylistAudios::fileExtension);
    fields("volume", &ConfigPlaylistAudios::volume);
}

void ServiceCacheAudio::Dispose() {
    for (const auto& [key, container] : _containers) {
        // Entries may be null. Clearing comes after the loop, so a second call, such as the
        // destructor's, finds nothing to dispose.
        if (container) container->Dispose();
    }
    _containers.clear();
}

}  // namespace jigsaw::inline services
