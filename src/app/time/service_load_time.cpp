#include "app/time/service_load_time.hpp"

#include <chrono>
#include <cstdint>

#include "engine/net/datagram.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline app {
namespace {

constexpr std::size_t PacketSize = 48;
constexpr std::size_t TransmitSecondsOffset = 40;
constexpr std::size_t TransmitFractionOffset = 44;
constexpr char ClientOfVersion3 = 0x1B;
constexpr std::chrono::milliseconds DefaultTimeout{3000};

DatagramRequest RequestFor(const ConfigProviderTimeNTP& server) {
    std::string packet(PacketSize, '\0');
    packet.front() = ClientOfVersion3;
    return {
        .host = server.Host, .port = server.port, .payload = std::move(packet), .timeout = DefaultTimeout};
}

std::uint64_t ReadBigEndian32(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(0, 4)) value = value << 8 | byte;
    return value;
}

std::optional<ContainerDateTime> TimeOf(std::string_view reply) {
    if (reply.size() < PacketSize) return std::nullopt;
    const std::uint64_t milliseconds = ReadBigEndian32(reply.substr(TransmitSecondsOffset)) * 1000 +
                                       (ReadBigEndian32(reply.substr(TransmitFractionOffset)) * 1000 >> 32);
    const DateTime utc = DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(milliseconds);
    return ContainerDateTime{utc.ToLocalTime(), utc};
}

Task<> Report(Task<std::optional<ContainerDateTime>> load,
              Callback<std::optional<ContainerDateTime>> callback) {
    callback(co_await load);
}

}  // namespace

void IServiceLoadTime::LoadTime(Callback<std::optional<ContainerDateTime>> completeCallback) {
    Report(LoadTimeAsync(), std::move(completeCallback)).Forget();
}

void ConfigProviderTimeNTP::Describe(Fields<ConfigProviderTimeNTP>& fields) {
    fields("Host", &ConfigProviderTimeNTP::Host);
    fields("timeoutMs", &ConfigProviderTimeNTP::timeoutMs);
    fields("port", &ConfigProviderTimeNTP::port);
}

Task<std::optional<ContainerDateTime>> ServiceLoadTimeServerNtp::LoadTimeAsync() {
    DatagramRequest request = RequestFor(_config);
    if (_config.timeoutMs > 0) request.timeout = std::chrono::milliseconds(_config.timeoutMs);
    co_return TimeOf(co_await RunOnWorker([request] { return ExchangeDatagram(request); }));
}

Task<std::optional<ContainerDateTime>> ServiceLoadTimeContainer::LoadTimeAsync() {
    for (const auto& provider : _providers) {
        if (auto time = co_await provider->LoadTimeAsync()) co_return time;
    }
    co_return std::nullopt;
}

Task<std::optional<ContainerDateTime>> ProviderRemoteTimeServerNTP::LoadTimeAsync() {
    DatagramRequest request = RequestFor(_config);
    request.onlyIpv4 = true;
    return TaskFromResult(TimeOf(ExchangeDatagram(request)));
}

}  // namespace jigsaw::inline app
