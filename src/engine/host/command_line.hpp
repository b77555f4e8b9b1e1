#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/reflect/yaml.hpp"

namespace jigsaw::inline engine {

/// The flags that every program which runs the game takes.
struct CommandLine {
    /// A flag of one program only. Its value is written to `value` if the flag is given.
    struct ExtraFlag {
        std::string name;
        std::string valueName;
        std::string help;
        std::string* value;
    };

    struct Program {
        std::string name;
        std::string description;
        /// What the help says of the folder that is used without `--data-dir`.
        std::string defaultDataFolder;
        std::vector<ExtraFlag> extraFlags;
        /// Ends the help.
        std::string footer;
    };

    std::optional<std::filesystem::path> dataFolder;
    /// The content of the `--settings` file.
    YamlNode settings;
    std::optional<Vector2Int> size;

    /// Nothing once `--help` or `--version` has been answered. Throws, with one line, for a bad flag or file.
    static std::optional<CommandLine> Parse(const Program& program, int argc, const char* const* argv);
};

/// The least that the interface is laid out for, and the most that every GL driver can draw to.
inline constexpr Vector2Int SmallestWindow{180, 180};
inline constexpr Vector2Int LargestWindow{8192, 8192};

/// Reads "540x960". Throws std::invalid_argument for anything else, and for a size that no window can have.
Vector2Int ParseWindowSize(std::string_view text);

/// $XDG_DATA_HOME/<name>, or its default below the home folder.
std::filesystem::path UserDataFolder(std::string_view name);

}  // namespace jigsaw::inline engine
