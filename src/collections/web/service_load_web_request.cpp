#include "collections/web/service_load_web_request.hpp"

namespace jigsaw::inline collections {
namespace {

Task<ResultLoadWebRequest> Get(HttpRequest request, CancellationToken token) {
    HttpResponse response = co_await SendHttp(std::move(request), std::move(token));
    co_return {response.status, response.code, std::move(response.body)};
}

}  // namespace

Task<ResultLoadWebRequest> ServiceLoadWebRequest::LoadRequest(std::string url, CancellationToken token) {
    return Get({.url = std::move(url), .timeoutSeconds = TimeoutRequestSec}, std::move(token));
}

}  // namespace jigsaw::inline collections
