/*
 * Checks how network time is fetched, retried and kept running, against small UDP servers on the
 * loopback address and a scripted source. Each server answers a fixed number of requests from its
 * own thread, so a test lists one reply for each request it expects. The scripted source leaves
 * out the sockets and shows exactly when the provider asks, gives up and starts again.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

#include "app/time/provider_time_remote.hpp"
#include "engine/core/file_descriptor.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace std::string_literals;

/// Answers one request for each reply, on the loopback address.
class TimeServer {
public:
    explicit TimeServer(std::vector<std::string> replies) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        const timeval patience{.tv_sec = 5};
        // Bounds the wait for a request that does not come; without it the thread would block for
        // good, and so would the destructor that joins it.
        setsockopt(_socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(bind(_socket.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
        // No port was given to bind, so the system picked a free one. It has to be read back
        // before the entry can name it, in host byte order.
        getsockname(_socket.Get(), reinterpret_cast<sockaddr*>(&address), &size);
        entry = {.Host = "127.0.0.1", .port = ntohs(address.sin_port)};
        // Started last, when the socket is bound and the entry filled. The thread has its own copy
        // of the replies, as the parameter is gone once the constructor returns.
        _thread =
            std::jthread([this, replies] { std::ranges::for_each(replies, [this](auto& r) { Answer(r); }); });
    }

    ConfigProviderTimeNTP entry;

private:
    void Answer(const std::string& reply) const {
        std::array<char, 64> request{};
        sockaddr client{};
        socklen_t size = sizeof client;
        // An NTP request is 48 bytes long. A receive that timed out returns -1 and fails here as
        // well.
        EXPECT_EQ(recvfrom(_socket.Get(), request.data(), request.size(), 0, &client, &size), 48);
        EXPECT_EQ(request.front(), 0x1B);
        sendto(_socket.Get(), reply.data(), reply.size(), 0, &client, size);
    }

    FileDescriptor _socket{socket(AF_INET, SOCK_DGRAM, 0)};
    // Declared after the socket, so it is destroyed first: the thread is joined before the socket
    // that it uses is closed.
    std::jthread _thread;
};

// A full reply of 48 bytes whose last eight hold the time, half a second into 2024 in UTC. The s
// suffix is needed for the zero bytes, since a plain literal would be cut at the first of them.
const std::string NewYear2024 = std::string(40, '\0') + "\xE9\x3C\x7F\x00\x80\x00\x00\x00"s;

using NetworkTime = RuntimeTest;

TEST_F(NetworkTime, ShortReplyIsNoAnswerAndTheTrueTimeIgnoresTheDevice) {
    const TimeServer truncating({"short", "short"});
    // The first reply lacks a single byte and must be refused like the plainly short ones, so the
    // time comes with the second round.
    const TimeServer recovering({NewYear2024.substr(0, 47), NewYear2024});
    const auto provider =
        BuilderTimeProvider::BuildTimeProviderRemote({.NTPHosts = {truncating.entry, recovering.entry}});

    Seconds(4);
    EXPECT_FALSE(provider->IsTimeSynced());
    // Until an answer arrives, the device's own date is given.
    EXPECT_EQ(provider->GetTimeNow().Date(), DateTime::Now().Date());

    RunUntil([&] { return provider->IsTimeSynced(); }, 2);
    // Once synced, a jump of the device clock to 2030 has no effect: the 0.5 seconds of the reply
    // and the 2 that pass make 2.5.
    clock.SetUtcTicks(DateTime(2030, 1, 1).Ticks());
    Seconds(2);
    EXPECT_EQ(provider->GetTimeNow(), DateTime(2024, 1, 1).AddSeconds(2.5));
}

TEST_F(NetworkTime, OlderSourcesAnswerWithTheLocalTimeInsideTheCall) {
    const TimeServer server({NewYear2024, NewYear2024});
    // A configuration type of its own, apart from the one that the server fills, so the port is
    // carried over by hand.
    const TimeRemote::ConfigProviderTimeNTP entry{.Host = "127.0.0.1", .port = server.entry.port};
    std::optional<TimeRemote::ContainerDateTime> time;

    ProviderRemoteTimeServerNTP(entry).LoadTime([&](auto answer) { time = answer; });
    // Read straight after the call with no frame in between, so the callback must already have
    // run.
    EXPECT_EQ(time.value().TimeNow,
              DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddSeconds(0.5).ToLocalTime());

    // Nothing listens on the first: the walk goes on to the second.
    time.reset();
    ProviderRemoteTimeContainer({std::make_shared<ProviderRemoteTimeServerNTP>(
                                     TimeRemote::ConfigProviderTimeNTP{.Host = "127.0.0.1", .port = 9}),
                                 std::make_shared<ProviderRemoteTimeServerNTP>(entry)})
        .LoadTime([&](auto answer) { time = answer; });
    EXPECT_TRUE(time.has_value());
}

/// Answers from a script: a time, none, or a failure for an empty text.
class ScriptedLoadTime final : public IServiceLoadTime {
public:
    Task<std::optional<ContainerDateTime>> LoadTimeAsync() override {
        ++asked;
        if (answers.empty()) return TaskFromResult(std::optional<ContainerDateTime>());
        const std::optional<std::string> next = answers.front();
        // Taken off before the failure is thrown, so a failure uses up its place in the script
        // too.
        answers.erase(answers.begin());
        // Thrown out of the call itself, not delivered through the returned task.
        if (next && next->empty()) throw std::runtime_error("The source broke");
        if (!next) return TaskFromResult(std::optional<ContainerDateTime>());
        const DateTime local = DateTime::ParseExact(*next, "yyyy-MM-dd");
        return TaskFromResult(std::optional(ContainerDateTime{local, local.ToUniversalTime()}));
    }

    std::vector<std::optional<std::string>> answers;
    int asked = 0;
};

TEST_F(NetworkTime, AsksUntilAnsweredAndAFailureStopsTheAskingUntilTheNextSync) {
    const auto source = std::make_shared<ScriptedLoadTime>();
    source->answers = {std::nullopt, "2024-01-01", ""};
    // The constructor already asks for the first time and gets no answer. The retry is due after 5
    // seconds, between the checks at 4.9 and 5.1.
    ProviderTimeRemote provider(source, {.delayTryLoadTimeSeconds = 5});
    int announced = 0;
    const Subscription heard = provider.OnTimeSynced.Subscribe([&] { ++announced; });
    EXPECT_FALSE(provider.IsTimeSynced());
    Seconds(4.9);
    EXPECT_EQ(source->asked, 1);
    Seconds(0.2);
    EXPECT_TRUE(provider.IsTimeSynced());
    EXPECT_EQ(provider.GetTimeNow().Date(), DateTime(2024, 1, 1));
    EXPECT_EQ(announced, 1);

    // The next attempt fails: no more asking, and the clock runs on from the last answer.
    provider.UpdateRemoteTime();
    EXPECT_FALSE(provider.IsTimeSynced());
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("The source broke")));
    // Long enough for several retries, had the failure not ended them.
    Seconds(20);
    EXPECT_EQ(source->asked, 3);
    EXPECT_EQ(provider.GetTimeNow().Date(), DateTime(2024, 1, 1));

    source->answers = {std::nullopt, "2025-06-01"};
    provider.UpdateRemoteTime();
    // The first of the two calls is still waiting for its retry, so this one joins it: one more
    // request is made, not two.
    provider.UpdateRemoteTime();
    EXPECT_EQ(source->asked, 4);
    Seconds(5.1);
    EXPECT_TRUE(provider.IsTimeSynced());
    EXPECT_EQ(source->asked, 5);
    EXPECT_EQ(provider.GetTimeNow().Date(), DateTime(2025, 6, 1));
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace jigsaw
