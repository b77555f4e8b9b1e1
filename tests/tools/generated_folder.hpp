#pragma once

#include <filesystem>

namespace jigsaw {

/// What the generators made for this build.
inline std::filesystem::path GeneratedFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
           "share/jigsaw/generated";
}

}  // namespace jigsaw
