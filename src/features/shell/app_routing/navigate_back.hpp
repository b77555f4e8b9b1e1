// The way back from a window that has an entity world. Its template carries
//
//     InstallerEcsNavigateBack: {configIdButtonBack: 1}     # the slot of a `ButtonComponent`
//
// before its `InstallerWindowWorld`. Escape then always leads back, and so does the button if it is shown.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

/// In a window's context, it shows the back button.
struct ComponentContextButtonBack : IComponentContextViewModel {};

struct MarkerButtonBack {};
struct RequestNavigateBack {};

struct KeyEventScreenNavigateBack {
    static constexpr std::string_view EventScreenNavigateBack = "EventScreenNavigateBack";
};

/// On the bus of the window that is left.
struct EventScreenNavigateBack {
    static constexpr std::string_view Key = KeyEventScreenNavigateBack::EventScreenNavigateBack;
};

/// From the window `from`, going back never returns to those of `toList`. All are widget ids.
struct Transition {
    static void Describe(Fields<Transition>& fields);

    std::string from;
    std::vector<std::string> toList;
};

class IConfigNavigationBack {
public:
    virtual ~IConfigNavigationBack() = default;
    /// The windows that going back from `from` never returns to; null if the asset names none for it.
    virtual const std::vector<std::string>* GetBlackListTransitionTypes(const std::string& from) const = 0;
};

struct ConfigNavigationBack final : IConfigNavigationBack {
    static void Describe(Fields<ConfigNavigationBack>& fields);

    /// Read once, at the first look-up.
    const std::vector<std::string>* GetBlackListTransitionTypes(const std::string& from) const override;

    std::vector<Transition> blackListTransitionWindows;

private:
    mutable std::optional<std::map<std::string, std::vector<std::string>>> _byFrom;
};

class IServiceAvailableNavigateBack {
public:
    virtual ~IServiceAvailableNavigateBack() = default;
    virtual bool IsAvailableNavigateBack(const std::string& from, const std::string& to) const = 0;
};

/// Binds `IServiceAvailableNavigateBack`, made at the start with the asset `config/navigation_back`.
struct InstallerNavigateBack
    : FeatureInstaller<InstallerNavigateBack, std::shared_ptr<const IConfigNavigationBack>> {
    explicit InstallerNavigateBack(std::shared_ptr<const IConfigNavigationBack> configNavigationBack)
        : configNavigationBack(std::move(configNavigationBack)) {}

    void InstallBindings(Container& container);

    std::shared_ptr<const IConfigNavigationBack> configNavigationBack;
};

}  // namespace jigsaw::inline features
