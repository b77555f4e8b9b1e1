// The game screen's backgrounds: the sets of pictures that the player can dress it in, and the one chosen.
// The choice is kept for the application's life and across runs; every puzzle paints it.
#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// One picture of a background, tinted by its colour.
struct ConfigItemBackgroundGraphics {
    static void Describe(Fields<ConfigItemBackgroundGraphics>& fields);

    Color color{0, 0, 0, 0};
    Resource image;
    ImageMode imageType = ImageMode::Simple;
};

struct ConfigItemBackground {
    static void Describe(Fields<ConfigItemBackground>& fields);

    int id = 0;
    /// Its entry in the choice list.
    ConfigItemBackgroundGraphics icon;
    /// The whole screen, the board, the tray, and the layer between them.
    ConfigItemBackgroundGraphics background;
    ConfigItemBackgroundGraphics backgroundField;
    ConfigItemBackgroundGraphics backgroundScroll;
    ConfigItemBackgroundGraphics backgroundSolid;
};

/// The backgrounds, in the order of the choice list.
struct ConfigGameBackground {
    static void Describe(Fields<ConfigGameBackground>& fields);

    std::vector<ConfigItemBackground> items;
    /// Shown while the player has chosen none.
    int defaultItem = 1;
};

/// Keys of records in the shared default storage.
struct KeyStorage {
    static constexpr auto StateGameBackground = "StateGameBackground";
};

struct StateGameBackground {
    static void Describe(Fields<StateGameBackground>& fields);

    int id = 0;
};

/// Knows the backgrounds and remembers the choice. Ids are not checked against the configuration: an unknown
/// one gives the empty record, which paints nothing.
class IServiceGameBackground {
public:
    virtual ~IServiceGameBackground() = default;

    /// Raised by every `SetBackground`, also of the id already chosen.
    Event<> OnChanged;

    virtual void SetBackground(int id) = 0;
    /// The chosen id, or the configured default.
    virtual int GetBackgroundId() = 0;
    virtual const std::vector<ConfigItemBackground>& GetBackgrounds() = 0;
    /// Of two items with one id, the later.
    virtual ConfigItemBackground GetConfigItemBackground(int id) = 0;
    /// Whether the player has ever chosen one.
    virtual bool HasState() = 0;
};

/// For the project container: the service, with the backgrounds of that configuration, read at their first
/// use. One that cannot be loaded is reported, and offers no background.
struct InstallerGameBackgroundCore : FeatureInstaller<InstallerGameBackgroundCore, Resource> {
    explicit InstallerGameBackgroundCore(Resource resourceConfigGameBackground)
        : resourceConfigGameBackground(std::move(resourceConfigGameBackground)) {}

    void InstallBindings(Container& container);

    Resource resourceConfigGameBackground;
};

/// For the project container: what the background menu's list and its entries name, each entry built from
/// that widget configuration.
struct InstallerGameBackgroundUi : FeatureInstaller<InstallerGameBackgroundUi, Resource> {
    explicit InstallerGameBackgroundUi(Resource configViewModelItemBackground)
        : configViewModelItemBackground(std::move(configViewModelItemBackground)) {}

    void InstallBindings(Container& container);

    Resource configViewModelItemBackground;
};

/// A start-up step: keeps the user property "background_id" equal to the choice.
struct InstallerGameBackgroundAnalytics : FeatureInstaller<InstallerGameBackgroundAnalytics> {
    void InstallBindings(Container& stage);
};

/// For the puzzle's world: paints the chosen background and runs the background menu.
struct InstallerGameBackgroundEcsCore : FeatureInstaller<InstallerGameBackgroundEcsCore> {
    void InstallBindings(Container& container);
};

/// For the puzzle's world, after the above: reports the menu and the changes.
struct InstallerGameBackgroundEcsAnalytics : FeatureInstaller<InstallerGameBackgroundEcsAnalytics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
