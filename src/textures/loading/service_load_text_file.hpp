// Text documents by URL, without a queue or a cache.
#pragma once

#include <optional>

#include "textures/graphics/container_graphics.hpp"
#include "textures/loading/container_loading.hpp"

namespace jigsaw::inline collections {
class IServiceLoadWebRequest;
struct DownloadHandlerBuffer;
}  // namespace jigsaw::inline collections

namespace jigsaw::inline textures {

struct ContainerTextFile final : IContainerLoadResult {
    explicit ContainerTextFile(std::optional<std::string> text = {}) : Text(std::move(text)) {}

    /// Empty when the download failed, and none when the loader cancelled it.
    std::optional<std::string> Text;
};

/// Keep it until its load has ended: destroying it cancels the load.
class ContainerLoadTextFile final : public IContainerLoading<ContainerTextFile> {
public:
    ContainerLoadTextFile(std::string id, std::string url, IServiceLoadWebRequest& web)
        : IContainerLoading(std::move(id)), URL(std::move(url)), _serviceLoadWebRequest(web) {}
    ~ContainerLoadTextFile() override { Cancel(); }

    const std::string URL;

    /// Cancels the load before it. Neither argument counts, and the result is never null.
    Task<std::shared_ptr<ContainerTextFile>> Load(ResourceHolder, CancellationToken) override;
    bool IsCachedOnDevice() const override { return false; }
    /// Cancels the load under way, if any. `CleanUp` and `Dispose` do the same.
    void Cancel() { _cancellationTokenSource.Cancel(); }
    void CleanUp() { Cancel(); }
    void Dispose() { Cancel(); }

private:
    /// None when this loader cancelled it, empty when the request failed.
    Task<std::optional<std::string>> LoadInternal(CancellationToken token);
    /// The bytes received, as UTF-8 text.
    static std::string GetFileAsString(DownloadHandlerBuffer& buffer);

    IServiceLoadWebRequest& _serviceLoadWebRequest;
    CancellationSource _cancellationTokenSource;
};

template <class T>
class IServiceLoadFile {
public:
    virtual ~IServiceLoadFile() = default;

    /// A new loader at every call.
    virtual std::shared_ptr<IContainerLoading<T>> CreateContainerLoadItem(const std::string& url) = 0;
};

class ServiceLoadTextFile final : public IServiceLoadFile<ContainerTextFile> {
public:
    explicit ServiceLoadTextFile(IServiceLoadWebRequest& web) : _web(web) {}

    std::shared_ptr<IContainerLoading<ContainerTextFile>> CreateContainerLoadItem(
        const std::string& url) override;

private:
    IServiceLoadWebRequest& _web;
};

}  // namespace jigsaw::inline textures
