// Which page of my puzzles opens: the first, in a configured order, that has a puzzle to show.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline features {

/// The order in which the pages are tried.
struct ConfigProviderModelPageToShowPageMyPuzzle {
    static void Describe(Fields<ConfigProviderModelPageToShowPageMyPuzzle>& fields);

    /// The keys of the pages, in the order in which they are tried; read once.
    const std::vector<std::string>& Get() const;
    const std::vector<std::string>& OrderPage() const { return Get(); }

    std::vector<ValueTextDropdown> orderPage;

private:
    mutable std::optional<std::vector<std::string>> _orderPage;
};

struct InstallerOptionsPageMyPuzzle {
    std::shared_ptr<const ConfigProviderModelPageToShowPageMyPuzzle>
        configProviderModelPageToShowPageMyPuzzle;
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

    std::shared_ptr<const ConfigProviderModelPageToShowPageMyPuzzle>
        configProviderModelPageToShowPageMyPuzzle;
    ValueTextDropdown keyModifier;
};

}  // namespace jigsaw::inline features
