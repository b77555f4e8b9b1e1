// Which page of my puzzles opens: the first, in a configured order, that has a puzzle to show.
#pragma once

#include <string>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct InstallerOptionsPageMyPuzzle {
    /// The asset with the order in which the pages are tried.
    std::string configProviderModelPageToShowPageMyPuzzle;
    /// The modifier whose being on holds the daily tutorial off.
    ValueTextDropdown keyModifier;
};

/// Binds `ProviderModelPageToShowPageMyPuzzle`, which the pages of my puzzles name among their
/// `providersModelPageToShow`, and the builder of the daily tutorial's blocker.
struct InstallerPageMyPuzzle : FeatureInstaller<InstallerPageMyPuzzle, InstallerOptionsPageMyPuzzle> {
    explicit InstallerPageMyPuzzle(InstallerOptionsPageMyPuzzle options)
        : configProviderModelPageToShowPageMyPuzzle(
              std::move(options.configProviderModelPageToShowPageMyPuzzle)),
          keyModifier(std::move(options.keyModifier)) {}

    void InstallBindings(Container& container);

    std::string configProviderModelPageToShowPageMyPuzzle;
    ValueTextDropdown keyModifier;
};

}  // namespace jigsaw::inline features
