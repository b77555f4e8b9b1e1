// Requests by URL: http and https, "file://" inside the data and asset folders, and schemes that the game
// answers itself. Any number run at once; all begin and end on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

enum class HttpMethod { Get, Post };

enum class WebRequestStatus {
    InProgress,
    Success,
    ConnectionError,      ///< No whole answer came: unreachable, cut off, timed out or cancelled.
    ProtocolError,        ///< The answer has a code of 400 or more.
    DataProcessingError,  ///< The answer is larger than allowed.
};

/// The cookies of the requests that share it, in the network library's own form.
struct CookieJar {
    std::vector<std::string> cookies;
};

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string contentType;
    std::string body;
    double timeoutSeconds = 10;  ///< For the whole request, by the runtime's clock; 0 for none.
    std::size_t maxResponseBytes = 64 << 20;
    OrderedMap<std::string, std::string> headers;
    std::shared_ptr<CookieJar> cookieJar;  ///< Without one, no cookies are kept.

    static HttpRequest Post(std::string url, std::string contentType, std::string body);
    static HttpRequest PostForm(std::string url, const OrderedMap<std::string, std::string>& fields);
};

struct HttpResponse {
    WebRequestStatus status = WebRequestStatus::InProgress;
    int code = 0;  ///< 0 without a whole answer.
    std::string body;
    std::string error;  ///< For the log; empty on success.

    static HttpResponse Answer(int code, std::string body = {});
    static HttpResponse ConnectionError(std::string error);
    static HttpResponse TooLarge();

    bool Succeeded() const { return status == WebRequestStatus::Success; }
};

/// Ends in a later frame, unless a scheme's handler has its answer ready, and with a status whatever happens,
/// cancellation included. Only a malformed URL or an unknown scheme throws, at once: std::invalid_argument.
/// Redirects are followed to http and https only.
Task<HttpResponse> SendHttp(HttpRequest request, CancellationToken token = {});

/// Answers the URLs of a scheme, such as "content", in this process. The time-out, cancellation and size
/// limit are seen to; a handler that fails counts as a connection error.
Subscription RegisterUrlScheme(std::string_view scheme,
                               std::function<Task<HttpResponse>(HttpRequest)> handler);

}  // namespace jigsaw::inline engine
