/*
 * Turns lines of text into calls on the engine driver. The constructor fills a table of commands,
 * each a usage, a help text and a function. Run splits a line into words and hands them to
 * Execute, which picks the entry with that name and number of words; the function then reads its
 * values through Arguments. Anything thrown on the way ends the run with the number of the line.
 */
#include "driver/script.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "driver/engine_driver.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/command_line.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline driver {
namespace {

// Quotes count only where a word starts, and a backslash inside them escapes the next character. A
// pair of quotes with nothing between gives an empty word, which still counts as an argument.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> std::quoted(word);) words.push_back(word);
    return words;
}

}  // namespace

// Infinities and NaN are refused too, so that none reaches a coordinate or a duration.
float Arguments::Number(std::size_t index) const {
    const std::optional<float> number = TryParseFloat(words.at(index));
    if (!number || !std::isfinite(*number))
        throw DriverError(fmt::format("'{}' is not a number", words[index]));
    return *number;
}

int Arguments::Count(std::size_t index) const {
    const std::optional<int> count = TryParseInt(words.at(index));
    if (!count || *count < 0) throw DriverError(fmt::format("'{}' is not a count", words[index]));
    return *count;
}

// Screen positions grow upwards, so y is turned over: on a screen 600 high, "10 20" gives (10,
// 580). The height is read at each call, so a resize earlier in the script counts.
Vector2 Arguments::Position(std::size_t index) const {
    return {Number(index), Screen::Size().y - Number(index + 1)};
}

// The functions hold references to the driver, the output and this Script. The first two must
// outlive it, and it must stay where it was built: the functions of a copy would still use the
// first one's finger and end flag.
Script::Script(EngineDriver& driver, std::ostream& output) : _output(output) {
    using Args = const Arguments&;
    Add("frames N", "run N frames, at 60 a second", [&](Args args) { driver.Frames(args.Count(0)); });
    Add("seconds S", "run that long", [&](Args args) { driver.Seconds(args.Number(0)); });
    Add("wait ID", "run until it is visible", [&](Args args) { driver.WaitVisible(args[0]); });
    Add("tap ID", "touch its middle; ID may be OUTER/INNER or ID#INDEX",
        [&](Args args) { driver.Tap(args[0]); });
    // Shares its name with the command above; the number of words tells them apart.
    Add("tap X Y", "touch that pixel", [&](Args args) { driver.Tap(args.Position(0)); });
    Add("where ID", "print the pixel at its middle, as X Y", [&](Args args) {
        // The reverse of Arguments::Position, so the printed pixel can be given back to "tap X Y".
        const Vector2 middle = driver.AreaOf(args[0]).Center();
        output << std::lround(middle.x) << ' ' << std::lround(Screen::Size().y - middle.y) << '\n';
    });
    // A position takes two words, so the second one starts at index 2.
    Add("drag X1 Y1 X2 Y2", "drag, rest and let go",
        [&](Args args) { driver.Drag(args.Position(0), args.Position(2)); });
    Add("flick X1 Y1 X2 Y2", "drag, and let go at speed",
        [&](Args args) { driver.Flick(args.Position(0), args.Position(2)); });
    // The place is kept because "release" has no arguments and lifts the finger there.
    Add("press X Y", "put a finger down there, and keep it down",
        [&](Args args) { driver.TouchDown(_finger = args.Position(0)); });
    Add("move X Y", "slide the finger that is down to there",
        [&](Args args) { driver.TouchSlide(std::exchange(_finger, args.Position(0)), _finger); });
    Add("release", "lift the finger where it is", [&](Args) { driver.TouchUp(_finger); });
    Add("pinch X Y FROM TO", "move two fingers from one distance to another",
        [&](Args args) { driver.Pinch(args.Position(0), args.Number(2), args.Number(3)); });
    Add("wheel X Y NOTCHES", "turn the wheel; positive is up",
        [&](Args args) { driver.Wheel(args.Position(0), args.Number(2)); });
    Add("type TEXT", "type into the selected field", [&](Args args) { driver.Type(args[0]); });
    Add("back", "press the back key", [&](Args) { driver.Back(); });
    Add("resize WxH", "resize the window", [&](Args args) { driver.Resize(ParseWindowSize(args[0])); });
    Add("pause", "minimise the window", [&](Args) { driver.SetMinimized(true); });
    Add("resume", "bring it back", [&](Args) { driver.SetMinimized(false); });
    Add("restart", "quit and start again, with the same saves", [&](Args) { driver.Restart(); });
    Add("tree", "print what is visible: ids, \"text\" and [X,Y WxH]", [&](Args) { output << driver.Tree(); });
    Add("screenshot FILE", "write a PNG file", [&](Args args) { driver.SaveScreenshot(args[0]); });
    Add("quit", "quit, as the end of the input does", [&](Args) {
        driver.Quit();
        // Run checks this before it reads, so the lines after "quit" stay unread, and a later Run
        // returns at once.
        _ended = true;
    });
}

// The usage is also what Execute matches: its first word is the name, and its length fixes the
// number of arguments. It needs at least one word, and a second entry with the same name and
// length would never be reached.
void Script::Add(const std::string& usage, std::string help, std::function<void(const Arguments&)> run) {
    _commands.push_back({Words(usage), std::move(help), std::move(run)});
}

void Script::Run(std::istream& input) {
    std::string line;
    // Skipped lines are numbered as well, so an error names the line as an editor shows it.
    for (int number = 1; !_ended && std::getline(input, line); ++number) {
        const std::vector<std::string> words = Words(line);
        // Only a # that starts the first word makes a comment; after a command it would count as
        // an argument.
        if (words.empty() || words[0].starts_with('#')) continue;
        try {
            Execute(words);
        } catch (const std::exception& error) {
            throw DriverError(fmt::format("line {}: {}: {}", number, Trim(line), error.what()));
        }
        // Lets a program that reads the output through a pipe have each answer before it sends the
        // next command.
        _output.flush();
    }
}

std::string Script::Help() const {
    std::string help;
    for (const Command& command : _commands)
        help += fmt::format("  {:<34}{}\n", Join(command.usage, " "), command.help);
    return help;
}

// With "tap 10 20", the two words of "tap ID" do not fit the three given, so its usage is noted
// and the search goes on to "tap X Y". A bare "tap" fits neither, and the error offers both.
void Script::Execute(const std::vector<std::string>& words) {
    std::vector<std::string> usages;
    for (const Command& command : _commands) {
        if (command.usage[0] != words[0]) continue;
        if (command.usage.size() == words.size()) return command.run({{words.begin() + 1, words.end()}});
        usages.push_back(Join(command.usage, " "));
    }
    throw DriverError(usages.empty() ? "no such command (try --help)" : "write " + Join(usages, " or "));
}

}  // namespace jigsaw::inline driver
