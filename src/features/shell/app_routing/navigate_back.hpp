// The way back from a window that has an entity world. Its template carries
//
//     InstallerEcsNavigateBack: {configIdButtonBack: 1}     # the slot of a `ButtonComponent`
//
// before its `InstallerWindowWorld`. Escape then always leads back, and so does the button if it is shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

/// In a window's context, it shows the back button.
struct ComponentContextButtonBack : IComponentContextViewModel {};

struct MarkerButtonBack {};
struct RequestNavigateBack {};

/// On the bus of the window that is left.
struct EventScreenNavigateBack {};

struct ConfigNavigationBack {
    static void Describe(Fields<ConfigNavigationBack>& fields);

    /// For a window, those that it never goes back to. All are widget ids.
    std::map<std::string, std::vector<std::string>> blackListTransitionWindows;
};

class IServiceAvailableNavigateBack {
public:
    virtual ~IServiceAvailableNavigateBack() = default;
    virtual bool IsAvailableNavigateBack(const std::string& from, const std::string& to) const = 0;
};

struct InstallerNavigateBack {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
