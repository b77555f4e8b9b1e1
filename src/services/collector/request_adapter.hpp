// The one place where the collector client talks to the network: a single event or a batch goes out as one
// request, and its outcome is reduced to delivered, worth sending again, or not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/owner.hpp"
#include "engine/net/http.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline services::collector {

class BiSettings;
class IInternalLogger;

enum class RequestStatusCode : std::int32_t {
    Success = 0,             ///< The collector answered 201.
    ConnectionError = 1,     ///< Not delivered; send it again later.
    UndefinedException = 2,  ///< Not delivered; do not send it again.
};

struct RequestResultInfo {
    static constexpr std::int64_t SuccessCode = 201;
    static constexpr std::int64_t UnknownCode = -1;

    RequestStatusCode StatusCode = RequestStatusCode::UndefinedException;
    std::int64_t ResponseCode = 0;  ///< 0 when no answer came.

    /// From an answer that the engine reports as a success.
    explicit RequestResultInfo(const HttpResponse& response);
    RequestResultInfo(const HttpResponse& response, RequestStatusCode statusCode);

    static RequestStatusCode GetRequestStatusCode(std::int64_t responseCode, WebRequestStatus requestResult);

    /// "status code = Success, response code = 201".
    std::string ToString() const;
};

struct ResponseCodeProcessor {
    static constexpr std::int64_t StartOf400ErrorsCodesToResendRequest = 401;
    static constexpr std::int64_t EndOf400ErrorsCodesToResendRequest = 499;
    static constexpr std::int64_t StartOf500ErrorsCodesToResendRequest = 501;
    static constexpr std::int64_t EndOf500ErrorsCodesToResendRequest = 599;

    /// 400 and 500 themselves say that the request will never be taken.
    static bool CanResend(std::int64_t responseCode);
};

/// Holds no state between calls. Requests are cancelled when it dies; settings and logger must outlive it.
class RequestAdapter final : public Owner {
public:
    RequestAdapter(const BiSettings& settings, IInternalLogger& internalLogger);

    /// Every failure of the network or of HTTP is logged and answered. A URL that is not http or https
    /// throws std::invalid_argument before anything is sent.
    Task<RequestResultInfo> SendEventJson(std::string eventJson);
    Task<RequestResultInfo> SendEventsBatch(std::string eventsJsonBatch);

    HttpRequest CreateWebRequest(std::string_view eventJson) const;
    HttpRequest CreateWebRequestBatch(std::string_view eventJsonBatch) const;

private:
    /// The outcome once it is known; the answer's body goes with the request.
    Task<RequestResultInfo> SendWebRequest(HttpRequest request);
    Task<RequestResultInfo> TrySendWebRequest(HttpRequest request);

    const BiSettings& _settings;
    IInternalLogger& _internalLogger;
    ResponseCodeProcessor _responseCodeProcessor;
};

}  // namespace jigsaw::inline services::collector
