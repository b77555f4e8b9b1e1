// The parts from which clips that do not ship with the game will be loaded. So far they only say who depends
// on whom and who owns a loaded clip: none of them loads anything, and none is bound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline services {

struct IBuilderPathAudio {};
struct IStorageAudio {};
struct IProviderAudio {};
struct IServiceCacheAudio {};
struct IHandlerAudioDownloaded {};

struct ParamsAudio {
    std::string Name;
    std::string FileExtension;
};

struct AudioRawData {};

struct ConfigPlaylistAudios {
    std::string keyGroup;
    std::string fileExtension;
    float volume = 1;
};

struct ConfigPlaylistOrder {};

struct BuilderPathAudioCombine : IBuilderPathAudio {
    std::string path;
};

struct BuilderPathAudioConcat : IBuilderPathAudio {
    std::string path;
};

struct StorageAudioFile : IStorageAudio {
    IBuilderPathAudio& builderPathAudio;
};

struct ConfigStorageAudioDelayed {};

struct StorageAudioDelayed : IStorageAudio {
    ConfigStorageAudioDelayed configStrategy;
    IStorageAudio& storageAudio;
};

struct ContainerAudioClip {
    std::unique_ptr<AudioClip> clip;

    void Dispose() { clip.reset(); }
};

/// Owns the clips that it holds.
struct ServiceCacheAudio : IServiceCacheAudio {
    IStorageAudio& storageAudio;
    OrderedMap<std::string, ContainerAudioClip> containers;

    void Dispose() { containers.clear(); }
};

struct HandlerAudioDownloadedCache : IHandlerAudioDownloaded {
    IServiceCacheAudio& serviceCacheAudio;
};

struct HandlerAudioDownloadedSaveInStorage : IHandlerAudioDownloaded {
    IStorageAudio& storageAudio;
};

struct ProviderAudioCache : IProviderAudio {
    IServiceCacheAudio& serviceCacheAudio;
};

struct ProviderAudioWebRequest : IProviderAudio {
    IBuilderPathAudio& builderPathAudio;
    std::vector<IHandlerAudioDownloaded*> handlersDownloaded;
};

struct ProviderAudioComposite : IProviderAudio {
    std::vector<IProviderAudio*> providers;
};

struct ServiceLoadAudio {
    std::vector<IProviderAudio*> providers;
};

}  // namespace jigsaw::inline services
