#pragma once

#include <string>

namespace jigsaw::inline services {

/// What the system knows of the installed package. A failure is logged, and never thrown.
struct BuildInfoService {
    static constexpr auto Undefined = "undefined";

    /// 0 when there is no package manager to ask, and -1 after a failure.
    static int GetVersionCode();
    /// As the player sees it, such as "1.2.3"; the program's own without a package manager.
    static std::string GetVersionName();

    /// The package of the store that installed the game, or else `Undefined`.
    static std::string GetInstallingPackageName();
};

}  // namespace jigsaw::inline services
