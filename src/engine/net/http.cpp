/*
 * Runs requests by URL and hands out their results in one phase of the frame. HttpClient::Send()
 * gives the request to a registered scheme handler or else to the network, and keeps an Exchange
 * that joins the pending answer to the caller's result. Advance() drives the network, and
 * Deliver() asks each Exchange for its Outcome() and completes those that have one. A handler
 * whose answer is ready at once bypasses the list.
 */
#include "engine/net/http.hpp"

#include <fmt/format.h>

#include <list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/net/file_scheme.hpp"
#include "engine/net/network.hpp"
#include "engine/net/url.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {
namespace {

using SchemeHandler = std::function<Task<HttpResponse>(HttpRequest)>;

/// A request under way, with the limits that hold whoever answers it.
struct Exchange {
    double timeoutSeconds;
    std::size_t maxResponseBytes;
    CancellationToken token;
    Stopwatch age;
    // Null when a scheme handler answers. Destroying the exchange destroys the transfer, which
    // stops it.
    std::unique_ptr<Network::Transfer> transfer;
    Task<HttpResponse> answer;
    TaskSource<HttpResponse> result;

    // Empty while the request is still running. Cancellation must be tested first, because a
    // request cancelled before sending never had `answer` assigned. A finished answer is tested
    // before the time limit, so one that is there when the time runs out still counts.
    std::optional<HttpResponse> Outcome() const {
        if (token.IsCancellationRequested()) return HttpResponse::ConnectionError("Request aborted");
        if (answer.IsCompleted()) {
            if (const auto error = answer.Error()) return HttpResponse::ConnectionError(MessageOf(error));
            HttpResponse response = answer.Result();
            // Handlers' answers have not passed the network's own limit, so the size is checked
            // here for both. A body of exactly the limit is accepted.
            return response.body.size() > maxResponseBytes ? HttpResponse::TooLarge() : std::move(response);
        }
        if (timeoutSeconds > 0 && age.ElapsedSeconds() >= timeoutSeconds) {
            return HttpResponse::ConnectionError("Request timeout");
        }
        return std::nullopt;
    }
};

// The handler is taken by value: the coroutine keeps its own copy, so the scheme may be
// unregistered while an answer is pending.
Task<HttpResponse> Ask(SchemeHandler handler, HttpRequest request) {
    // A coroutine, so that what the handler throws ends up in the task.
    co_return co_await handler(std::move(request));
}

class HttpClient {
public:
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) {
        const std::string scheme = SchemeOf(request.url);
        // Handlers are asked first, so one registered for http or https takes the place of the
        // network.
        const SchemeHandler* handler = schemes.TryGet(scheme);
        if (!handler && scheme != "http" && scheme != "https") {
            // Not quoted: an address may be made of remote values, and may hold anything.
            throw std::invalid_argument("A URL of a scheme that nothing answers");
        }

        // Copies the limits now, since the request may be moved away below.
        Exchange exchange{request.timeoutSeconds, request.maxResponseBytes, std::move(token)};
        if (exchange.token.IsCancellationRequested()) {
            // Nothing is sent; the next frame reports it.
        } else if (handler) {
            exchange.answer = Ask(*handler, std::move(request));
            // The answer is complete, so Outcome() has a value; going through it applies the size
            // limit and turns an exception into a connection error.
            if (exchange.answer.IsCompleted()) return TaskFromResult(exchange.Outcome().value());
        } else {
            if (!_network) _network.emplace();
            // Throws for a malformed URL, before anything is added to `_exchanges`.
            exchange.transfer = _network->Start(request);
            exchange.answer = exchange.transfer->Response();
        }
        return _exchanges.emplace_back(std::move(exchange)).result.GetTask();
    }

    OrderedMap<std::string, SchemeHandler> schemes{{"file", AnswerFileUrl}};

private:
    void Advance() {
        if (_network && !_exchanges.empty()) _network->Advance();
    }

    void Deliver() {
        // Gathered first, since those who wait may send further requests.
        std::vector<std::pair<TaskSource<HttpResponse>, HttpResponse>> ended;
        _exchanges.remove_if([&](const Exchange& exchange) {
            std::optional<HttpResponse> outcome = exchange.Outcome();
            // The result source is copied out, as the exchange itself is erased when this returns
            // true.
            if (outcome) ended.emplace_back(exchange.result, std::move(*outcome));
            return outcome.has_value();
        });
        for (auto& [result, response] : ended) result.TrySetResult(std::move(response));
    }

    std::optional<Network> _network;  // Made on first use: by default the game never needs it.
    // Declared after `_network` and so destroyed before it: a transfer's destructor still needs
    // the network's multi handle.
    std::list<Exchange> _exchanges;
    // Transfers go on through a pause; the game hears of them once it runs again.
    Subscription _advancing = OnFramePhase(FramePhase::Background, {this, &HttpClient::Advance});
    Subscription _delivering = OnFramePhase(FramePhase::Continuations, {this, &HttpClient::Deliver});
};

}  // namespace

HttpRequest HttpRequest::Post(std::string url, std::string contentType, std::string body) {
    return {std::move(url), HttpMethod::Post, std::move(contentType), std::move(body)};
}

HttpRequest HttpRequest::PostForm(std::string url, const OrderedMap<std::string, std::string>& fields) {
    std::vector<std::string> pairs;
    // Escaping both sides keeps a '=' or '&' in the data from being read as a separator: field a
    // with the value 1&2 becomes a=1%262.
    for (const auto& [name, value] : fields) pairs.push_back(EscapeUrl(name) + '=' + EscapeUrl(value));
    return Post(std::move(url), "application/x-www-form-urlencoded", Join(pairs, "&"));
}

HttpResponse HttpResponse::Answer(int code, std::string body) {
    // A 304 is thus a success, while a 404 is a ProtocolError that still carries its body.
    if (code < 400) return {WebRequestStatus::Success, code, std::move(body)};
    return {WebRequestStatus::ProtocolError, code, std::move(body), fmt::format("HTTP status {}", code)};
}

HttpResponse HttpResponse::ConnectionError(std::string error) {
    return {.status = WebRequestStatus::ConnectionError, .error = std::move(error)};
}

HttpResponse HttpResponse::TooLarge() {
    return {.status = WebRequestStatus::DataProcessingError, .error = "The response is too large"};
}

Task<HttpResponse> SendHttp(HttpRequest request, CancellationToken token) {
    return EngineLocal<HttpClient>().Send(std::move(request), std::move(token));
}

Subscription RegisterUrlScheme(std::string_view scheme, SchemeHandler handler) {
    const std::string name = ToLower(scheme);
    // try_emplace() leaves an existing handler in place. "file" is taken from the start, so
    // registering it throws.
    if (!EngineLocal<HttpClient>().schemes.try_emplace(name, std::move(handler)).second) {
        throw std::logic_error(fmt::format("The URL scheme '{}' is already registered", name));
    }
    return Subscription([name] {
        // The client may be gone when the subscription ends; then there is nothing to erase.
        if (HttpClient* client = FindEngineLocal<HttpClient>()) client->schemes.erase(name);
    });
}

}  // namespace jigsaw::inline engine
