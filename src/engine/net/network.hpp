#pragma once

#include <memory>

#include "engine/net/http.hpp"

namespace jigsaw::inline engine {

/// The http and https transfers behind `SendHttp`, over libcurl. No call waits for the network.
class Network {
public:
    /// Dropping it abandons the transfer. It must not outlive the network.
    class Transfer {
    public:
        virtual ~Transfer() = default;
        virtual Task<HttpResponse> Response() const = 0;
    };

    Network();
    ~Network();

    /// Throws std::invalid_argument for a malformed URL.
    std::unique_ptr<Transfer> Start(const HttpRequest& request);

    /// Moves every transfer on as far as it will go now.
    void Advance();

private:
    struct Curl;
    std::unique_ptr<Curl> _curl;
};

}  // namespace jigsaw::inline engine
