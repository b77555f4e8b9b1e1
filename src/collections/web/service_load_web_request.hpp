#pragma once

#include <cstdint>
#include <string>

#include "engine/net/http.hpp"

namespace jigsaw::inline collections {

struct ResultLoadWebRequest {
    WebRequestStatus Status = WebRequestStatus::InProgress;
    /// 0 when no answer came.
    std::int64_t ResponseCode = 0;
    std::string Data;

    bool Succeeded() const { return Status == WebRequestStatus::Success; }
};

/// The game's one way to download. Every outcome is a status, a time-out and a cancellation included, and
/// nothing is logged; only a URL that cannot be requested fails the task.
class IServiceLoadWebRequest {
public:
    virtual ~IServiceLoadWebRequest() = default;
    virtual Task<ResultLoadWebRequest> LoadRequest(std::string url, CancellationToken token) = 0;
};

class ServiceLoadWebRequest final : public IServiceLoadWebRequest {
public:
    static constexpr int TimeoutRequestSec = 10;

    Task<ResultLoadWebRequest> LoadRequest(std::string url, CancellationToken token) override;
};

}  // namespace jigsaw::inline collections
