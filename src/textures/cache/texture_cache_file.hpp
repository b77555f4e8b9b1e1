#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/workers.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline app {
class IProviderTime;
}

namespace jigsaw::inline collections {
class IServiceLoadWebRequest;
class ResultLoadWebRequest;
struct DownloadHandlerBuffer;
}  // namespace jigsaw::inline collections

namespace jigsaw::inline storage {
class IProviderFilesPath;
}

namespace jigsaw::inline textures {

class IFactoryContainerTexture;
class IServiceTextureStateFile;

class IBuilderPathTextureCacheFile {
public:
    virtual ~IBuilderPathTextureCacheFile() = default;

    /// Keys come from downloaded data. One that is not a plain file name is reported, and has no path.
    virtual std::optional<std::filesystem::path> BuildPath(const std::string& keyTexture) const = 0;
};

class BuilderPathTextureCacheFile final : public IBuilderPathTextureCacheFile {
public:
    BuilderPathTextureCacheFile(IProviderFilesPath& providerFilesPath, std::string folder);

    /// None for a key that is no plain file name, which is told once in a run, for the first such key.
    std::optional<std::filesystem::path> BuildPath(const std::string& keyTexture) const override;

private:
    std::filesystem::path _path;
};

/// Downloaded pictures on the device, byte for byte, each with a record. A file is read back through the
/// web requests, as a "file://" address.
class IServiceTextureCacheFile {
public:
    virtual ~IServiceTextureCacheFile() = default;

    /// Null without a readable file. The record is not looked at, so an expired file is still served.
    virtual Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) = 0;
    /// Only if the request asks for it and the container still has its bytes. A failed write is reported. In
    /// a folder that another game has taken, neither the file nor its record is written.
    virtual Task<> AddGraphics(ModelTextureSource source, SharedTexture container) = 0;
    /// Fails, and keeps the record, when the file cannot be deleted. In a folder that another game has taken,
    /// keeps both.
    virtual Task<> RemoveTexture(std::string keyTexture) = 0;
};

class ServiceTextureCacheFile final : public Owner, public IServiceTextureCacheFile {
public:
    static constexpr std::string_view PrefixFile = "file://";

    ServiceTextureCacheFile(IBuilderPathTextureCacheFile& builderPath, IFactoryContainerTexture& factory,
                            IServiceTextureStateFile& states, IProviderTime& providerTime,
                            IServiceLoadWebRequest& serviceLoadWebRequest)
        : _builderPath(builderPath),
          _factory(factory),
          _states(states),
          _providerTime(providerTime),
          _serviceLoadWebRequest(serviceLoadWebRequest) {}

    Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) override;
    Task<> AddGraphics(ModelTextureSource source, SharedTexture container) override;
    Task<> RemoveTexture(std::string keyTexture) override;

private:
    /// The file of the key, its folder made if missing; none, logged, when either fails.
    std::optional<std::filesystem::path> BuildPath(const std::string& keyTexture) const;
    /// The empty result, without a request, when there is no file.
    Task<ResultLoadWebRequest> LoadTexture(ModelTextureSource source, CancellationToken token,
                                           std::shared_ptr<DownloadHandlerBuffer> downloadBuffer);
    Task<> AddGraphicsInternal(ModelTextureSource source, SharedTexture container);

    IBuilderPathTextureCacheFile& _builderPath;
    IFactoryContainerTexture& _factory;
    IServiceTextureStateFile& _states;
    IProviderTime& _providerTime;
    IServiceLoadWebRequest& _serviceLoadWebRequest;
    /// Writes and deletions keep their order, so that the records follow the files.
    WorkQueue _disk;
};

}  // namespace jigsaw::inline textures
