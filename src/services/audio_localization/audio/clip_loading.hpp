// The parts from which clips that do not ship with the game will be loaded. So far they only say who depends
// on whom and who owns a loaded clip: none of them loads anything, and none is bound. Each takes what it
// depends on at construction, and references must outlive it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services {

class IBuilderPathAudio {
public:
    virtual ~IBuilderPathAudio() = default;
};

class IStorageAudio {
public:
    virtual ~IStorageAudio() = default;
};

class IProviderAudio {
public:
    virtual ~IProviderAudio() = default;
};

class IServiceCacheAudio {
public:
    virtual ~IServiceCacheAudio() = default;
};

class IHandlerAudioDownloaded {
public:
    virtual ~IHandlerAudioDownloaded() = default;
};

/// A loaded clip, which its holder may let go of.
class IContainerAudioClip {
public:
    virtual ~IContainerAudioClip() = default;
    virtual void Dispose() = 0;
};

class ParamsAudio {
public:
    ParamsAudio(std::string name, std::string fileExtension)
        : Name(std::move(name)), FileExtension(std::move(fileExtension)) {}

    const std::string Name;
    const std::string FileExtension;
};

struct AudioRawData {};

/// A playlist whose clips are loaded at run time.
class ConfigPlaylistAudios {
public:
    static void Describe(Fields<ConfigPlaylistAudios>& fields);

    virtual ~ConfigPlaylistAudios() = default;
    virtual float Volume() const { return volume; }
    virtual const std::string& FileExtension() const { return fileExtension; }
    virtual const std::string& KeyGroup() const { return keyGroup; }

    std::string keyGroup;
    std::string fileExtension;
    float volume = 1;
};

struct ConfigPlaylistOrder {};

class BuilderPathAudioCombine final : public IBuilderPathAudio {
public:
    explicit BuilderPathAudioCombine(std::string path) : _path(std::move(path)) {}

private:
    [[maybe_unused]] std::string _path;
};

class BuilderPathAudioConcat final : public IBuilderPathAudio {
public:
    explicit BuilderPathAudioConcat(std::string path) : _path(std::move(path)) {}

private:
    [[maybe_unused]] std::string _path;
};

class StorageAudioFile final : public IStorageAudio {
public:
    explicit StorageAudioFile(IBuilderPathAudio& builderPathAudio) : _builderPathAudio(builderPathAudio) {}

private:
    [[maybe_unused]] IBuilderPathAudio& _builderPathAudio;
};

struct ConfigStorageAudioDelayed {};

class StorageAudioDelayed final : public IStorageAudio {
public:
    StorageAudioDelayed(ConfigStorageAudioDelayed configStrategy, IStorageAudio& storageAudio)
        : _configStrategy(configStrategy), _storageAudio(storageAudio) {}

private:
    [[maybe_unused]] ConfigStorageAudioDelayed _configStrategy;
    [[maybe_unused]] IStorageAudio& _storageAudio;
};

/// Owns its clip until it is disposed.
class ContainerAudioClip final : public IContainerAudioClip {
public:
    /// Destroys the clip; a second call finds none.
    void Dispose() override { AudioClip = nullptr; }

    /// None at first.
    std::unique_ptr<engine::AudioClip> AudioClip;
};

/// Owns the clips that it holds, and destroys them when it is disposed.
class ServiceCacheAudio final : public IServiceCacheAudio {
public:
    explicit ServiceCacheAudio(IStorageAudio& storageAudio) : _storageAudio(storageAudio) {}
    ~ServiceCacheAudio() override { Dispose(); }

    void Dispose();

private:
    std::map<std::string, std::unique_ptr<IContainerAudioClip>> _containers;
    [[maybe_unused]] IStorageAudio& _storageAudio;
};

class HandlerAudioDownloadedCache final : public IHandlerAudioDownloaded {
public:
    explicit HandlerAudioDownloadedCache(IServiceCacheAudio& serviceCacheAudio)
        : _serviceCacheAudio(serviceCacheAudio) {}

private:
    [[maybe_unused]] IServiceCacheAudio& _serviceCacheAudio;
};

class HandlerAudioDownloadedSaveInStorage final : public IHandlerAudioDownloaded {
public:
    explicit HandlerAudioDownloadedSaveInStorage(IStorageAudio& storageAudio) : _storageAudio(storageAudio) {}

private:
    [[maybe_unused]] IStorageAudio& _storageAudio;
};

class ProviderAudioCache final : public IProviderAudio {
public:
    explicit ProviderAudioCache(IServiceCacheAudio& serviceCacheAudio)
        : _serviceCacheAudio(serviceCacheAudio) {}

private:
    [[maybe_unused]] IServiceCacheAudio& _serviceCacheAudio;
};

class ProviderAudioWebRequest final : public IProviderAudio {
public:
    ProviderAudioWebRequest(IBuilderPathAudio& builderPathAudio,
                            std::vector<IHandlerAudioDownloaded*> handlersDownloaded)
        : _builderPathAudio(builderPathAudio), _handlersDownloaded(std::move(handlersDownloaded)) {}

private:
    [[maybe_unused]] IBuilderPathAudio& _builderPathAudio;
    [[maybe_unused]] std::vector<IHandlerAudioDownloaded*> _handlersDownloaded;
};

class ProviderAudioComposite final : public IProviderAudio {
public:
    explicit ProviderAudioComposite(std::vector<IProviderAudio*> providers)
        : _providers(std::move(providers)) {}

private:
    [[maybe_unused]] std::vector<IProviderAudio*> _providers;
};

class ServiceLoadAudio {
public:
    explicit ServiceLoadAudio(std::vector<IProviderAudio*> providers) : _providers(std::move(providers)) {}

private:
    [[maybe_unused]] std::vector<IProviderAudio*> _providers;
};

}  // namespace jigsaw::inline services
