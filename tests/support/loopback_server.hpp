#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/file_descriptor.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw {

/// A real HTTP server on 127.0.0.1 that is served by the runtime's frames, not by a thread, so that it keeps
/// up with a manual clock however fast that runs.
///
///     server.Route("/geo", {.body = R"({"country":"DE"})"});
///     server.Script("/event", {{.code = 503}, LoopbackServer::Reply::Never(), {.code = 201}});
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;                            ///< The path and the query.
        OrderedMap<std::string, std::string> headers;  ///< Names in lower case.
        std::string body;
    };

    struct Reply {
        enum class Manner { Whole, Never, CutOff };

        int code = 200;
        std::string body;
        std::vector<std::string> headers;  ///< Whole lines: "Location: /there".
        double delaySeconds = 0;
        Manner manner = Manner::Whole;

        static Reply Never() { return {.manner = Manner::Never}; }
    };

    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:port" and the path.
    std::string Url(const std::string& path = {}) const;

    /// Answers the path, whatever the query, from now on.
    void Route(const std::string& path, Reply reply);

    /// Answers the path with each reply in turn; the last one stays.
    void Script(const std::string& path, std::vector<Reply> replies);

    /// Joins the frames of a new runtime, after the game was restarted.
    void Attach();

    /// Closes every connection and refuses new ones.
    void Stop();

    std::size_t OpenConnections() const;

    /// Answers what has no route.
    std::function<Reply(const Request&)> fallback = [](const Request&) { return Reply{.code = 404}; };

    /// All that arrived, in order.
    std::vector<Request> requests;

private:
    struct Connection;

    void Serve();
    bool Serve(Connection& connection);
    Reply ReplyTo(const Request& request);

    FileDescriptor _listener;
    int _port = 0;
    OrderedMap<std::string, std::vector<Reply>> _routes;
    std::list<Connection> _connections;
    Subscription _serving;
};

/// The ids of the collector's events that reached that path, in order: "/event" takes one event as a form,
/// "/events/" a batch as a JSON array.
std::vector<std::string> CollectorEventIds(const LoopbackServer& server, std::string_view path);

}  // namespace jigsaw
