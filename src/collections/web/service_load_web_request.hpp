#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http.hpp"

namespace jigsaw::inline collections {

/// Receives the body of an answer. Its caller makes it and keeps it: a request only fills it, and disposing
/// the request's result leaves it as it is.
struct DownloadHandlerBuffer {
    std::string data;
};

/// How a request ended. The default value, with no request, stands for no result.
class ResultLoadWebRequest {
public:
    ResultLoadWebRequest() = default;
    ResultLoadWebRequest(WebRequestStatus status, std::int64_t responseCode,
                         std::optional<HttpResponse> request = std::nullopt)
        : Status(status), ResponseCode(responseCode), _request(std::move(request)) {}

    /// Lets go of the request and forgets it; a second call does nothing. The download handler stays.
    void Dispose() { _request.reset(); }

    WebRequestStatus Status = WebRequestStatus::InProgress;
    /// 0 when no answer came.
    std::int64_t ResponseCode = 0;

private:
    std::optional<HttpResponse> _request;
};

/// The game's one way to download. Every outcome is a status, a time-out and a cancellation included, and
/// nothing is logged; only a URL that cannot be requested fails the task. The body goes into the caller's
/// `handler`, which must be given.
class IServiceLoadWebRequest {
public:
    virtual ~IServiceLoadWebRequest() = default;
    virtual Task<ResultLoadWebRequest> LoadRequest(std::string url, CancellationToken token,
                                                   std::shared_ptr<DownloadHandlerBuffer> handler) = 0;
};

class ServiceLoadWebRequest final : public IServiceLoadWebRequest {
public:
    static constexpr int TimeoutRequestSec = 10;

    Task<ResultLoadWebRequest> LoadRequest(std::string url, CancellationToken token,
                                           std::shared_ptr<DownloadHandlerBuffer> handler) override;
};

}  // namespace jigsaw::inline collections
