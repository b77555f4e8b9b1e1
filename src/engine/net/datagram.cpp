/*
 * Makes one blocking UDP exchange: resolve, connect, send, wait, receive. Any failure or time-out
 * returns an empty string, and the guards free the address list and the socket on each way out.
 */
#include "engine/net/datagram.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

std::string ExchangeDatagram(const DatagramRequest& request) {
    const addrinfo wanted{.ai_socktype = SOCK_DGRAM};
    addrinfo* address = nullptr;
    if (getaddrinfo(request.host.c_str(), std::to_string(request.port).c_str(), &wanted, &address) != 0)
        return {};
    const Finally freeAddress([address] { freeaddrinfo(address); });
    if (request.onlyIpv4 && address->ai_family != AF_INET) return {};

    const int peer = socket(address->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (peer < 0) return {};
    const Finally closeSocket([peer] { close(peer); });
    // On a datagram socket this sends nothing; it fixes the destination and filters out datagrams
    // from other senders.
    if (connect(peer, address->ai_addr, address->ai_addrlen) != 0) return {};
    if (send(peer, request.payload.data(), request.payload.size(), 0) < 0) return {};

    pollfd reply{.fd = peer, .events = POLLIN};
    if (poll(&reply, 1, static_cast<int>(request.timeout.count())) <= 0) return {};
    std::array<char, 1500> buffer;
    // poll() also wakes for socket errors, and a reported datagram can still be discarded; without
    // MSG_DONTWAIT the call could then block beyond the time-out.
    const ssize_t size = recv(peer, buffer.data(), buffer.size(), MSG_DONTWAIT);
    return size > 0 ? std::string(buffer.data(), size) : std::string();
}

}  // namespace jigsaw::inline engine
