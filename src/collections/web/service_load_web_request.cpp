#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline collections {
namespace {

Task<ResultLoadWebRequest> Get(HttpRequest request, CancellationToken token,
                               std::shared_ptr<DownloadHandlerBuffer> handler) {
    HttpResponse response = co_await SendHttp(std::move(request), std::move(token));
    handler->data = std::move(response.body);
    const WebRequestStatus status = response.status;
    const int code = response.code;
    co_return {status, code, std::move(response)};
}

}  // namespace

Task<ResultLoadWebRequest> ServiceLoadWebRequest::LoadRequest(
    std::string url, CancellationToken token, std::shared_ptr<DownloadHandlerBuffer> handler) {
    return Get({.url = std::move(url), .timeoutSeconds = TimeoutRequestSec}, std::move(token),
               std::move(handler));
}

}  // namespace jigsaw::inline collections
