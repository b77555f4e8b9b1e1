/*
 * Downloads a text document straight into memory, with one cancellation source per loader that
 * ties its loads together: a new `Load` renews it, which ends the one before.
 */
#include "textures/loading/service_load_text_file.hpp"

#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline textures {

Task<std::shared_ptr<ContainerTextFile>> ContainerLoadTextFile::Load(ResourceHolder, CancellationToken) {
    co_return std::make_shared<ContainerTextFile>(co_await LoadInternal(_cancellationTokenSource.Renew()));
}

Task<std::optional<std::string>> ContainerLoadTextFile::LoadInternal(CancellationToken token) {
    const auto buffer = std::make_shared<DownloadHandlerBuffer>();
    ResultLoadWebRequest result = co_await _serviceLoadWebRequest.LoadRequest(URL, token, buffer);
    std::optional<std::string> text;
    // Three outcomes: a cancelled load leaves no text, a failure or a response code of 0 gives an
    // empty string, and a success gives the body.
    if (!token.IsCancellationRequested()) {
        const bool received = result.Status == WebRequestStatus::Success && result.ResponseCode != 0;
        text = received ? GetFileAsString(*buffer) : std::string();
    }
    result.Dispose();
    co_return text;
}

std::string ContainerLoadTextFile::GetFileAsString(DownloadHandlerBuffer& buffer) {
    // Takes the bytes out of the buffer without a copy, so it can be called once per download.
    return std::move(buffer.data);
}

std::shared_ptr<IContainerLoading<ContainerTextFile>> ServiceLoadTextFile::CreateContainerLoadItem(
    const std::string& url) {
    return std::make_shared<ContainerLoadTextFile>(url, url, _web);
}

}  // namespace jigsaw::inline textures
