#pragma once

#include <chrono>
#include <string>

namespace jigsaw::inline engine {

struct DatagramRequest {
    std::string host;
    int port = 0;
    std::string payload;
    std::chrono::milliseconds timeout{};
    bool onlyIpv4 = false;
};

/// Sends one UDP datagram to the host's first address and blocks for the reply. Empty when none comes.
std::string ExchangeDatagram(const DatagramRequest& request);

}  // namespace jigsaw::inline engine
