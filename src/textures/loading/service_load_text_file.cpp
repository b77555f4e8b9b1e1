#include "textures/loading/service_load_text_file.hpp"

#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline textures {

Task<std::shared_ptr<ContainerTextFile>> ContainerLoadTextFile::Load(ResourceHolder, CancellationToken) {
    co_return std::make_shared<ContainerTextFile>(co_await LoadInternal(_cancellationTokenSource.Renew()));
}

Task<std::optional<std::string>> ContainerLoadTextFile::LoadInternal(CancellationToken token) {
    ResultLoadWebRequest result = co_await _serviceLoadWebRequest.LoadRequest(URL, token);
    if (token.IsCancellationRequested()) co_return std::nullopt;
    co_return result.Succeeded() && result.ResponseCode != 0 ? GetFileAsString(result) : std::string();
}

std::string ContainerLoadTextFile::GetFileAsString(ResultLoadWebRequest& result) {
    return std::move(result.Data);
}

std::shared_ptr<IContainerLoading<ContainerTextFile>> ServiceLoadTextFile::CreateContainerLoadItem(
    const std::string& url) {
    return std::make_shared<ContainerLoadTextFile>(url, url, _web);
}

}  // namespace jigsaw::inline textures
