#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace jigsaw::inline driver {

class EngineDriver;

/// The words after a command's name. Reading one as what it is not throws `DriverError`.
struct Arguments {
    std::vector<std::string> words;

    const std::string& operator[](std::size_t index) const { return words.at(index); }
    float Number(std::size_t index) const;
    /// A whole number, 0 or more.
    int Count(std::size_t index) const;
    /// Two words, measured from the top left as in a screenshot; the result is a screen position.
    Vector2 Position(std::size_t index) const;
};

/// Runs a driver from text, one command to a line.
class Script {
public:
    /// It knows the commands that need nothing but the engine. They print to `output`.
    Script(EngineDriver& driver, std::ostream& output);

    /// `usage` is the name and a word for each argument: "tap X Y". A name may come with several counts.
    void Add(const std::string& usage, std::string help, std::function<void(const Arguments&)> run);

    /// Until `quit` or the end of the input. Blank lines and those that start with # are skipped, and quotes
    /// keep a word with spaces together. Throws `DriverError`, naming the line, at the first command that
    /// fails.
    void Run(std::istream& input);

    std::string Help() const;

private:
    struct Command {
        std::vector<std::string> usage;
        std::string help;
        std::function<void(const Arguments&)> run;
    };

    void Execute(const std::vector<std::string>& words);

    std::ostream& _output;
    std::vector<Command> _commands;
    bool _ended = false;
    Vector2 _finger;
};

}  // namespace jigsaw::inline driver
