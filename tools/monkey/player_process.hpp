// A copy of this program that the kill checks start on a data folder, talk to, and kill.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jigsaw::inline driver {

/// A child process whose standard output is read here a line at a time and whose standard input is written
/// from here; its standard error goes to a file. It is killed with SIGKILL when it is dropped.
class PlayerProcess {
public:
    PlayerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& logFile);
    PlayerProcess(const PlayerProcess&) = delete;
    ~PlayerProcess();

    /// The next line it writes, waiting until the time is up; none when the time ran out or it ended.
    std::optional<std::string> ReadLine(std::chrono::steady_clock::duration time);
    /// Whether it has closed its output, which it does only by ending.
    bool HasEnded() const { return _ended; }

    void Write(std::string_view text);

    /// How it ended, waiting until it has.
    std::string Ending();

    /// With SIGKILL. The lines that it wrote before are still read.
    void Kill();

private:
    bool ReadSome(int timeoutMilliseconds);

    pid_t _pid = -1;
    int _output = -1;
    int _input = -1;
    bool _ended = false;
    std::string _pending;
    std::deque<std::string> _lines;
};

/// The last `count` lines of a text file; empty when there is none.
std::string LastLines(const std::filesystem::path& file, int count);

}  // namespace jigsaw::inline driver
