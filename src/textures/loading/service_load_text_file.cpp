#include "textures/loading/service_load_text_file.hpp"

#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline textures {

Task<std::shared_ptr<ContainerTextFile>> ContainerLoadTextFile::Load(ResourceHolder, CancellationToken) {
    const CancellationToken token = _cancellationTokenSource.Renew();
    ResultLoadWebRequest result = co_await _serviceLoadWebRequest.LoadRequest(URL, token);
    if (token.IsCancellationRequested()) co_return std::make_shared<ContainerTextFile>();
    co_return std::make_shared<ContainerTextFile>(
        result.Succeeded() && result.ResponseCode != 0 ? std::move(result.Data) : std::string());
}

std::shared_ptr<IContainerLoading<ContainerTextFile>> ServiceLoadTextFile::CreateContainerLoadItem(
    const std::string& url) {
    return std::make_shared<ContainerLoadTextFile>(url, url, _web);
}

}  // namespace jigsaw::inline textures
