/*
 * Turns a program's arguments into a `CommandLine`, with CLI11 doing the matching, the help and
 * the version. Values land first in optional strings, and once the whole line has parsed they are
 * converted: the settings file is read and the size is checked against the window limits. A
 * refused argument leaves as `std::invalid_argument`. The default save folder is worked out apart
 * from this, from the environment.
 */
#include "engine/host/command_line.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/parse.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline engine {
namespace {

YamlNode ReadSettings(const std::string& path) {
    const std::optional<std::string> text = TryReadFile(path);
    if (!text) throw std::invalid_argument(fmt::format("cannot read the settings file '{}'", path));
    return YamlNode::Parse(*text, path);
}

}  // namespace

// The order is fixed: options are declared, the line is parsed, then values are converted, so
// `--help` is answered without opening a settings file.
std::optional<CommandLine> CommandLine::Parse(const Program& program, int argc, const char* const* argv) {
    std::optional<std::string> dataFolder, settings, size;
    CLI::App app(program.description, program.name);
    app.set_version_flag("--version", fmt::format("{} {}", program.name, Application::Version()));
    app.add_option("--data-dir", dataFolder, "Where to keep saves; by default " + program.defaultDataFolder)
        ->type_name("DIR");
    app.add_option("--settings", settings, "A YAML file to lay over assets/settings.yaml")->type_name("FILE");
    app.add_option("--size", size,
                   "The size of the window, such as 540x960; one that the screen cannot hold is made "
                   "smaller, keeping its shape")
        ->type_name("WxH");
    for (const ExtraFlag& flag : program.extraFlags) {
        // CLI11 keeps a reference to the string behind `value`, so the pointer must be valid and
        // its target must live until `parse` returns.
        app.add_option(flag.name, *flag.value, flag.help)->type_name(flag.valueName);
    }
    app.footer(program.footer);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answered) {
        // `exit` prints the help or version text. `Success`, like the two types after it, derives
        // from `ParseError`, so the general handler has to stay last or it would take them all.
        app.exit(answered);
        return std::nullopt;
    } catch (const CLI::ExtrasError&) {
        // Its own reason lists them, and a reason quotes nothing that was typed.
        throw std::invalid_argument("an argument that the program does not take (try --help)");
    } catch (const CLI::ConversionError&) {
        throw std::invalid_argument("a value that its option cannot take (try --help)");
    } catch (const CLI::ParseError& error) {
        throw std::invalid_argument(fmt::format("{} (try --help)", error.what()));
    }

    CommandLine result;
    if (dataFolder) result.dataFolder = *dataFolder;
    if (settings) result.settings = ReadSettings(*settings);
    if (size) {
        try {
            result.size = ParseWindowSize(*size);
        } catch (const std::invalid_argument& error) {
            // The prefix names the option, since the message of `ParseWindowSize` doesn't.
            throw std::invalid_argument(fmt::format("--size: {}", error.what()));
        }
    }
    return result;
}

Vector2Int ParseWindowSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    Vector2Int size;
    if (cross != std::string_view::npos) {
        // A half that is no number becomes 0, which lies below the smallest side, so the range
        // check refuses it: "540xabc" gives 540 by 0.
        size = {TryParseInt(text.substr(0, cross)).value_or(0),
                TryParseInt(text.substr(cross + 1)).value_or(0)};
    }
    // Clamping changes a size exactly when a side is out of range: 100x960 becomes 180x960,
    // differs and is refused, while 540x960 stays as it is.
    if (Clamp(Vector2(size), Vector2(SmallestWindow), Vector2(LargestWindow)) != Vector2(size)) {
        throw std::invalid_argument(fmt::format("a window size lies from {}x{} to {}x{}", SmallestWindow.x,
                                                SmallestWindow.y, LargestWindow.x, LargestWindow.y));
    }
    return size;
}

std::filesystem::path UserDataFolder(std::string_view name) {
    // The convention has it that a relative path there is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return std::filesystem::path(dataHome) / name;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, as it would otherwise yield a path relative to the working
    // directory.
    if (!home || !*home) throw std::runtime_error("HOME is not set; say where to keep saves with --data-dir");
    return std::filesystem::path(home) / ".local/share" / name;
}

}  // namespace jigsaw::inline engine
