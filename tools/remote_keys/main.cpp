// jigsaw-remote-keys [--check] [HEADER]: writes the header of remote configuration keys from the values in
// the assets, or with --check only says whether HEADER is what it would write. HEADER is
// src/remote_config/key_remote_config.hpp of the source tree unless given.

#include <fmt/format.h>

#include <filesystem>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/task/runtime.hpp"
#include "remote_config/constant_generator_values.hpp"

namespace {

namespace fs = std::filesystem;
using namespace jigsaw;

// The build shows the source tree's assets to its programs by a link.
fs::path SourceHeader() {
    return fs::canonical(ShareFolder() / "assets").parent_path() / "src/remote_config/key_remote_config.hpp";
}

int Run(bool check, const fs::path& header) {
    ManualClock clock;
    Runtime runtime(clock);
    const auto keys = ConstantGeneratorValues::GetRemoteKeysFromAssets("config/remote_config");
    const std::string text = GeneratorConstantKeys::Generate(keys);
    if (TryReadFile(header) == text) return 0;
    if (check) {
        fmt::print(stderr, "{} is out of date: run jigsaw-remote-keys\n", header.string());
        return 1;
    }
    WriteFile(header, text);
    fmt::print("{}: {} keys\n", header.string(), keys.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path header;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--check") {
            check = true;
        } else if (argument.starts_with("-") || !header.empty()) {
            fmt::print(stderr, "Usage: jigsaw-remote-keys [--check] [HEADER]\n");
            return 2;
        } else {
            header = argument;
        }
    }
    try {
        return Run(check, header.empty() ? SourceHeader() : header);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return 1;
    }
}
