/*
 * Asks network time servers for the time by datagram and turns their replies into dates. A fixed
 * request goes out, and TimeOf reads the transmit time from the reply. The newer service runs the
 * exchange on a worker, while the older provider runs it on the calling thread. Each family has a
 * container that asks its sources in order and stops at the first answer.
 */
#include "app/time/service_load_time.hpp"

#include <chrono>
#include <cstdint>

#include "engine/net/datagram.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/workers.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline app {
namespace {

// The transmit time fills the last 8 of the 48 bytes: whole seconds at 40, the fraction at 44.
constexpr std::size_t PacketSize = 48;
constexpr std::size_t TransmitSecondsOffset = 40;
constexpr std::size_t TransmitFractionOffset = 44;
// In bits 00 011 011: no leap second warning, version 3, mode 3 for a client.
constexpr char ClientOfVersion3 = 0x1B;
constexpr std::chrono::milliseconds DefaultTimeout{3000};

std::string RequestPacket() {
    std::string packet(PacketSize, '\0');
    packet.front() = ClientOfVersion3;
    return packet;
}

std::uint64_t ReadBigEndian32(std::string_view bytes) {
    std::uint64_t value = 0;
    // Most significant byte first, so 00 00 01 02 gives 258. The byte is unsigned because a
    // negative char would overwrite the upper bits with ones.
    for (const unsigned char byte : bytes.substr(0, 4)) value = value << 8 | byte;
    return value;
}

/// A reply that ends before the transmit time is no answer: read as the zeros that the request left there,
/// it would put the clock back to 1900.
std::optional<ContainerDateTime> TimeOf(std::string_view reply) {
    if (reply.size() < PacketSize) return std::nullopt;
    // Seconds count from 1900, and the fraction is in units of 1/2^32 s: 0x80000000 times 1000,
    // shifted right by 32, gives 500 ms. The 64-bit values keep both products from overflowing.
    const std::uint64_t milliseconds = ReadBigEndian32(reply.substr(TransmitSecondsOffset)) * 1000 +
                                       (ReadBigEndian32(reply.substr(TransmitFractionOffset)) * 1000 >> 32);
    const DateTime utc = DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(milliseconds);
    return ContainerDateTime{utc.ToLocalTime(), utc};
}

std::optional<TimeRemote::ContainerDateTime> LocalTimeOf(std::string_view reply) {
    if (std::optional<ContainerDateTime> time = TimeOf(reply))
        return TimeRemote::ContainerDateTime{time->TimeLocal};
    return std::nullopt;
}

// Awaits the load and then hands its result on; if the load throws, the callback is not reached.
// An empty callback is skipped, but the load still runs.
template <class Time>
Task<> Report(Task<std::optional<Time>> load, Callback<std::optional<Time>> callback) {
    std::optional<Time> time = co_await load;
    if (callback) callback(std::move(time));
}

}  // namespace

void ConfigProviderTimeNTP::Describe(Fields<ConfigProviderTimeNTP>& fields) {
    fields("Host", &ConfigProviderTimeNTP::Host);
    fields("timeoutMs", &ConfigProviderTimeNTP::timeoutMs);
    fields("port", &ConfigProviderTimeNTP::port);
}

void TimeRemote::ConfigProviderTimeNTP::Describe(Fields<ConfigProviderTimeNTP>& fields) {
    fields("Host", &ConfigProviderTimeNTP::Host);
    fields("port", &ConfigProviderTimeNTP::port);
}

Task<std::optional<ContainerDateTime>> ServiceLoadTimeServerNtp::LoadTimeAsync() {
    try {
        // Awaited inside the try, so that an exception from the exchange surfaces here and becomes
        // an empty answer.
        co_return co_await ProcessLoadTimeAsync();
    } catch (...) {
        // The network's own failures give an empty reply; whatever else went wrong is worth a line.
        RirEreruv::Exception(std::current_exception());
    }
    co_return std::nullopt;
}

Task<std::optional<ContainerDateTime>> ServiceLoadTimeServerNtp::ProcessLoadTimeAsync() {
    // A negative timeout falls back to the default just as 0 does.
    const DatagramRequest request{
        .host = _config.Host,
        .port = _config.port,
        .payload = RequestPacket(),
        .timeout = _config.timeoutMs > 0 ? std::chrono::milliseconds(_config.timeoutMs) : DefaultTimeout};
    // The lambda copies the request, so the worker holds its own data and does not refer to this
    // coroutine's frame.
    co_return TimeOf(co_await RunOnWorker([request] { return ExchangeDatagram(request); }));
}

Task<std::optional<ContainerDateTime>> ServiceLoadTimeContainer::LoadTimeAsync() {
    for (const auto& provider : _providers) {
        // An empty answer moves on to the next source; an empty list gives none.
        if (auto time = co_await provider->LoadTimeAsync()) co_return time;
    }
    co_return std::nullopt;
}

Task<> ServiceLoadTimeContainer::LoadTimeCallback(Callback<std::optional<ContainerDateTime>> callback) {
    return Report(LoadTimeAsync(), std::move(callback));
}

void ProviderRemoteTimeServerNTP::LoadTime(
    Callback<std::optional<TimeRemote::ContainerDateTime>> completeCallback) {
    const DatagramRequest request{.host = _config.Host,
                                  .port = _config.port,
                                  .payload = RequestPacket(),
                                  .timeout = DefaultTimeout,
                                  .onlyIpv4 = true};
    std::optional<TimeRemote::ContainerDateTime> time = LocalTimeOf(ExchangeDatagram(request));
    if (completeCallback) completeCallback(std::move(time));
}

Task<std::optional<TimeRemote::ContainerDateTime>> ProviderRemoteTimeServerNTP::LoadTimeAsync() {
    const TaskSource<std::optional<TimeRemote::ContainerDateTime>> answer;
    // LoadTime calls back before it returns, so the task handed out already has its answer, and
    // the wait was spent on the caller's thread.
    LoadTime([answer](std::optional<TimeRemote::ContainerDateTime> time) { answer.TrySetResult(time); });
    return answer.GetTask();
}

void ProviderRemoteTimeContainer::LoadTime(
    Callback<std::optional<TimeRemote::ContainerDateTime>> completeCallback) {
    // The walk is not awaited here, so the callback may come after this returns, unlike that of
    // the single server.
    Report(LoadTimeAsync(), std::move(completeCallback)).Forget();
}

Task<std::optional<TimeRemote::ContainerDateTime>> ProviderRemoteTimeContainer::LoadTimeAsync() {
    for (const auto& provider : _providers) {
        if (auto time = co_await provider->LoadTimeAsync()) co_return time;
    }
    co_return std::nullopt;
}

}  // namespace jigsaw::inline app
