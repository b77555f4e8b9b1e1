#include "textures/loading/service_load_text_file.hpp"

#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline textures {

Task<std::shared_ptr<ContainerTextFile>> ContainerLoadTextFile::Load(ResourceHolder, CancellationToken) {
    const CancellationToken token = _loading.Renew();
    ResultLoadWebRequest result = co_await _web.LoadRequest(URL, token);

    auto file = std::make_shared<ContainerTextFile>();
    if (token.IsCancellationRequested()) co_return file;
    file->ResponseCode = result.ResponseCode;
    file->Text = result.Succeeded() && result.ResponseCode != 0 ? std::move(result.Data) : std::string();
    co_return file;
}

std::shared_ptr<IContainerLoading<ContainerTextFile>> ServiceLoadTextFile::CreateContainerLoadItem(
    const std::string& url) {
    return std::make_shared<ContainerLoadTextFile>(url, url, _web);
}

}  // namespace jigsaw::inline textures
