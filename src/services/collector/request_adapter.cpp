/*
 * Turns one event or one batch into one POST request, waits for it, and folds the answer into a
 * status that the caller acts on. Both send methods log the text, build the request from the
 * current configuration and pass it down to TrySendWebRequest, where failures are logged and
 * sorted. Nothing is retried here: the caller decides that by the status it gets back.
 */
#include "services/collector/request_adapter.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/analytics/event_collector.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace {

std::string_view NameOf(RequestStatusCode code) {
    switch (code) {
        case RequestStatusCode::Success: return "Success";
        case RequestStatusCode::ConnectionError: return "ConnectionError";
        case RequestStatusCode::UndefinedException: return "UndefinedException";
    }
    return "UndefinedException";
}

/// Settings can come from the remote configuration: nothing but the web may take the events.
const std::string& CheckedUrl(const std::string& url) {
    // Never quoted: it may be a remote value.
    if (!IsEventCollectorUrl(url)) throw std::invalid_argument("Not a collector URL");
    return url;
}

}  // namespace

// Success needs 201 exactly. An answer of 200 that the engine reports as a success still becomes
// UndefinedException, which tells the caller to drop the events.
RequestResultInfo::RequestResultInfo(const HttpResponse& response)
    : StatusCode(GetRequestStatusCode(response.code, response.status)), ResponseCode(response.code) {}

RequestResultInfo::RequestResultInfo(const HttpResponse& response, RequestStatusCode statusCode)
    : StatusCode(statusCode), ResponseCode(response.code) {}

RequestStatusCode RequestResultInfo::GetRequestStatusCode(std::int64_t responseCode,
                                                          WebRequestStatus requestResult) {
    if (responseCode == SuccessCode) return RequestStatusCode::Success;
    if (requestResult == WebRequestStatus::ConnectionError) return RequestStatusCode::ConnectionError;
    return RequestStatusCode::UndefinedException;
}

std::string RequestResultInfo::ToString() const {
    return fmt::format("status code = {}, response code = {}", NameOf(StatusCode), ResponseCode);
}

// 404 and 503 fall within the two ranges and answer true; 302, 400 and 500 fall outside both. So
// does 0, the code when no answer came, which is why the caller also looks at the connection
// status.
bool ResponseCodeProcessor::CanResend(std::int64_t responseCode) {
    return GenericComparisons::IsWithin(responseCode, StartOf400ErrorsCodesToResendRequest,
                                        EndOf400ErrorsCodesToResendRequest) ||
           GenericComparisons::IsWithin(responseCode, StartOf500ErrorsCodesToResendRequest,
                                        EndOf500ErrorsCodesToResendRequest);
}

RequestAdapter::RequestAdapter(const BiSettings& settings, IInternalLogger& internalLogger)
    : _settings(settings), _internalLogger(internalLogger) {}

Task<RequestResultInfo> RequestAdapter::SendEventJson(std::string eventJson) {
    // Logged before the URL is checked, so a refused URL leaves this line in the log with no
    // outcome after it.
    _internalLogger.Log(LogTag::Event, "Sending event :\n" + eventJson);
    const RequestResultInfo result = co_await SendWebRequest(CreateWebRequest(eventJson));
    // Written for every outcome that comes back, failures included: only the status code in the
    // line tells whether the event was delivered.
    _internalLogger.Log(LogTag::System, "Sent event: " + result.ToString());
    co_return result;
}

Task<RequestResultInfo> RequestAdapter::SendEventsBatch(std::string eventsJsonBatch) {
    _internalLogger.Log(LogTag::Event, "Sending events batch:\n" + eventsJsonBatch);
    const RequestResultInfo result = co_await SendWebRequest(CreateWebRequestBatch(eventsJsonBatch));
    _internalLogger.Log(LogTag::System, "Sent events batch: " + result.ToString());
    co_return result;
}

HttpRequest RequestAdapter::CreateWebRequest(std::string_view eventJson) const {
    HttpRequest request = HttpRequest::PostForm(CheckedUrl(_settings.Config().SingleRequestUrl),
                                                {{"event", std::string(eventJson)}});
    request.timeoutSeconds = _settings.Config().EventsSendingTimeout;
    return request;
}

// The text becomes the request body as it is, so it must already be a closed JSON array, whereas a
// single event travels as a form field.
HttpRequest RequestAdapter::CreateWebRequestBatch(std::string_view eventJsonBatch) const {
    HttpRequest request = HttpRequest::Post(CheckedUrl(_settings.Config().BatchRequestUrl),
                                            "application/json", std::string(eventJsonBatch));
    request.timeoutSeconds = _settings.Config().EventsSendingTimeout;
    return request;
}

Task<RequestResultInfo> RequestAdapter::SendWebRequest(HttpRequest request) {
    co_return co_await TrySendWebRequest(std::move(request));
}

Task<RequestResultInfo> RequestAdapter::TrySendWebRequest(HttpRequest request) {
    // The token is tied to the adapter's lifetime, because the lines after the wait use its
    // members.
    const HttpResponse response = co_await SendHttp(std::move(request), CancellationToken(GetLifetime()));
    if (response.Succeeded()) co_return RequestResultInfo(response);

    _internalLogger.LogException(std::make_exception_ptr(std::runtime_error(response.error)));
    // ConnectionError here means worth sending again, not only a lost connection: 503 gives it
    // too, while 400 goes on to UndefinedException. The real code stays in ResponseCode for the
    // log.
    if (response.status == WebRequestStatus::ConnectionError ||
        _responseCodeProcessor.CanResend(response.code))
        co_return RequestResultInfo(response, RequestStatusCode::ConnectionError);
    co_return RequestResultInfo(response, RequestStatusCode::UndefinedException);
}

}  // namespace jigsaw::inline services::collector
