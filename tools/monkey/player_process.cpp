/*
 * Starts a child process with pipes on its standard input and output, splits what it writes into
 * lines, and kills and reaps it. Bytes go from the pipe to _pending and, once a newline completes
 * them, to _lines, from which ReadLine serves. _pid is -1 once the child has been reaped, and
 * _ended is set when its output has closed.
 */
#include "player_process.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/files.hpp"

extern char** environ;

namespace jigsaw::inline driver {

PlayerProcess::PlayerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& logFile) {
    int output[2];
    int input[2];
    // O_CLOEXEC keeps the child from inheriting the pipes' original descriptors; the copies that
    // dup2 makes for its standard streams stay open.
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the player");
    // The destructor does not run for a constructor that throws, so the first pipe is closed by
    // hand.
    if (pipe2(input, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        throw std::runtime_error("no pipe for the player");
    }
    _output = output[0];
    _input = input[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    // Truncated at each start, so the log holds only this player's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or the output would not reach its end when
    // the child dies and _ended would stay false.
    close(output[1]);
    close(input[0]);
    if (failed != 0) {
        _pid = -1;
        throw std::runtime_error(fmt::format("{} did not start", program.string()));
    }
}

PlayerProcess::~PlayerProcess() {
    if (_pid > 0) Kill();
    close(_output);
    close(_input);
}

// Lines already queued are handed out even when the time is up or the child has ended.
std::optional<std::string> PlayerProcess::ReadLine(std::chrono::steady_clock::duration time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (_lines.empty() && !_ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() < 0) break;
        // Milliseconds are rounded down, so one is added: with 0.4 ms left it waits for 1 ms
        // instead of spinning on a timeout of 0.
        ReadSome(static_cast<int>(left.count()) + 1);
    }
    if (_lines.empty()) return std::nullopt;
    std::string line = std::move(_lines.front());
    _lines.pop_front();
    return line;
}

void PlayerProcess::Write(std::string_view text) {
    // A player that has died is found by its output; what it was told no longer matters.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(_input, text.data() + written, text.size() - written);
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

std::string PlayerProcess::Ending() {
    int status = 0;
    if (_pid <= 0 || waitpid(_pid, &status, 0) != _pid) return "unknown";
    // The child is reaped and its number may be given to another process, so it must not be
    // signalled again.
    _pid = -1;
    if (WIFSIGNALED(status)) return fmt::format("signal {}", WTERMSIG(status));
    return fmt::format("status {}", WEXITSTATUS(status));
}

void PlayerProcess::Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    // The wait comes first, so everything the child wrote is in the pipe by now and is queued for
    // ReadLine.
    while (ReadSome(0)) {
    }
}

// Answers true only if bytes arrived; a timeout and the end of the output both give false, and
// only _ended tells them apart.
bool PlayerProcess::ReadSome(int timeoutMilliseconds) {
    if (_ended) return false;
    pollfd ready{.fd = _output, .events = POLLIN};
    if (poll(&ready, 1, timeoutMilliseconds) <= 0) return false;
    char buffer[65536];
    const ssize_t count = read(_output, buffer, sizeof buffer);
    if (count <= 0) {
        _ended = true;
        return false;
    }
    _pending.append(buffer, static_cast<std::size_t>(count));
    // A read may stop in the middle of a line: "frame 1" waits in _pending until "2" and a newline
    // make it "frame 12". A line cut short by the kill stays there and is not handed out.
    for (std::size_t end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
        _lines.push_back(_pending.substr(0, end));
        _pending.erase(0, end + 1);
    }
    return true;
}

std::string LastLines(const std::filesystem::path& file, int count) {
    const std::string text = std::filesystem::exists(file) ? ReadFile(file) : "";
    std::size_t start = text.size();
    // Walks back over count + 1 newlines, because the one that ends the file is the first. For
    // lines a, b and c with count 2 it passes the ends of c and b and stops at the end of a. A
    // shorter file is returned whole.
    for (int lines = 0; start > 0 && lines <= count; --start) {
        if (text[start - 1] == '\n') ++lines;
    }
    return text.substr(start);
}

}  // namespace jigsaw::inline driver
