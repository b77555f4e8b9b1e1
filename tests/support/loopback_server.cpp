/*
 * Serves scripted HTTP replies on a loopback socket from within the frames. In each input phase
 * `Serve` takes new connections and advances each one: it gathers bytes until `Parse` finds a
 * whole request, records that, looks up its reply, and sends it once its time has come. No socket
 * call blocks, so what is not ready waits for a later frame. A connection carries at most one
 * request and is then closed.
 */
#include "support/loopback_server.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <optional>
#include <span>
#include <system_error>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"

namespace jigsaw {
namespace {

using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

/// Nothing until all of it has arrived.
std::optional<Request> Parse(const std::string& bytes) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == bytes.npos) return std::nullopt;

    const std::vector<std::string> lines = Split(bytes.substr(0, headEnd), "\r\n");
    const std::vector<std::string> words = Split(lines.front(), ' ');
    Request request{.method = words.at(0), .target = words.at(1), .body = bytes.substr(headEnd + 4)};
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::size_t colon = line.find(':');
        request.headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    // Without a Content-Length the body counts as empty, so a request like a GET is whole once its
    // head is.
    if (std::ssize(request.body) < TryParseInt(request.headers.GetOr("content-length", "0")))
        return std::nullopt;
    return request;
}

std::string Encode(const Reply& reply) {
    const bool isCutOff = reply.manner == Reply::Manner::CutOff;
    std::string headers;
    for (const std::string& line : reply.headers) headers += line + "\r\n";
    // The bool counts as 1, so a cut-off body of 5 bytes is announced as 6 and the client sees the
    // connection close too early.
    return fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", reply.code,
                       reply.body.size() + isCutOff, headers, reply.body);
}

}  // namespace

struct LoopbackServer::Connection {
    FileDescriptor socket;
    std::string received;
    // Empty until the request is whole; after that no further bytes are parsed.
    std::optional<double> replyTime;
    std::string unsent;
};

LoopbackServer::LoopbackServer() : _listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    // The port is left at 0, which lets the system pick a free one; `getsockname` writes it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    const int on = 1;
    if (setsockopt(_listener.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        bind(_listener.Get(), generic, size) != 0 || listen(_listener.Get(), SOMAXCONN) != 0 ||
        getsockname(_listener.Get(), generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot listen on the loopback interface");
    }
    _port = ntohs(address.sin_port);
    Attach();
}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    _routes[path] = {std::move(reply)};
}
void LoopbackServer::Script(const std::string& path, std::vector<Reply> replies) {
    _routes[path] = std::move(replies);
}
void LoopbackServer::Attach() {
    _serving = OnFramePhase(FramePhase::Input, [this] { Serve(); });
}

void LoopbackServer::Stop() {
    // First, so that no frame serves the closed listener.
    _serving.Dispose();
    _connections.clear();
    _listener = FileDescriptor();
}

std::size_t LoopbackServer::OpenConnections() const {
    return _connections.size();
}

void LoopbackServer::Serve() {
    while (FileDescriptor socket{accept4(_listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
        _connections.push_back({std::move(socket)});
    }
    _connections.remove_if([this](Connection& connection) { return !Serve(connection); });
}

/// Answers whether the connection stays open.
bool LoopbackServer::Serve(Connection& connection) {
    char buffer[16384];
    ssize_t count = 0;
    while ((count = recv(connection.socket.Get(), buffer, sizeof buffer, 0)) > 0) {
        connection.received.append(buffer, count);
    }
    // 0 is the client's close; -1 with EAGAIN only means nothing more for now.
    const bool clientLeft = count == 0 || errno != EAGAIN;

    if (const auto request = connection.replyTime ? std::nullopt : Parse(connection.received)) {
        requests.push_back(*request);
        const Reply reply = ReplyTo(*request);
        // Infinity is never reached, so the connection stays until the client leaves or `Stop`.
        connection.replyTime =
            reply.manner == Reply::Manner::Never ? HUGE_VAL : Time::Realtime() + reply.delaySeconds;
        connection.unsent = Encode(reply);
    }
    // Comes after the parsing, so a request is recorded even if its client has left at once.
    if (clientLeft) return false;
    if (!connection.replyTime || Time::Realtime() < *connection.replyTime) return true;

    // May take only a part, and the rest goes in a later frame. MSG_NOSIGNAL keeps a vanished
    // client from raising SIGPIPE, which would end the program.
    count = send(connection.socket.Get(), connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL);
    if (count > 0) connection.unsent.erase(0, count);
    return !connection.unsent.empty();
}

Reply LoopbackServer::ReplyTo(const Request& request) {
    // `/geo?x=1` looks up `/geo`; without a query `find` gives npos and the whole target is taken.
    std::vector<Reply>* replies = _routes.TryGet(request.target.substr(0, request.target.find('?')));
    if (!replies) return fallback(request);
    // A copy, since the erase below destroys the original.
    const Reply reply = replies->at(0);
    if (replies->size() > 1) replies->erase(replies->begin());
    return reply;
}

std::vector<std::string> CollectorEventIds(const LoopbackServer& server, std::string_view path) {
    std::vector<std::string> ids;
    for (const LoopbackServer::Request& request : server.requests) {
        if (request.target != path) continue;
        // A single event is wrapped in an array, so that both forms share the loop below; its JSON
        // starts after six characters of the body and is URL-escaped.
        const Json body = path == "/event" ? Json::Array({Json::Parse(UnescapeUrl(request.body.substr(6)))})
                                           : Json::Parse(request.body);
        for (const Json& event : body.Items()) ids.push_back(event.At("main_data").At("event_id").AsString());
    }
    return ids;
}

}  // namespace jigsaw
