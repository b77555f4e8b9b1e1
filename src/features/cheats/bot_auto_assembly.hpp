// The settings of the debug bot that assembles a running puzzle by itself, and the orders in which it takes
// the pieces. The settings come from the remote side until the debug panel changes them; from then on the
// saved copy counts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyCheatBotAutoAssembly {
    static constexpr auto StateBotAutoAssembly = "StateBotAutoAssembly";
    static constexpr auto PropertyAutoAssemblyType = "auto_assembly_type";
    /// Stored as spelled.
    static constexpr auto AutoAssemblyCircle = "TypeCloskwiseSpiral";
    static constexpr auto AutoAssemblyFrameRandom = "TypeFrameRandom";
    static constexpr auto AutoAssemblyRandom = "TypeRandom";
};

struct ConfigBotAutoAssembly {
    static void Describe(Fields<ConfigBotAutoAssembly>& fields);

    /// Offers the bot's switch on the game screen, while the debug panel is on.
    bool enabled = false;
    /// The key of the order of pieces.
    std::string type;
    float durationSmoothScrollSec = 0;
    float durationWaitAfterSmoothScrollSec = 0;
    float durationDragPuzzleSec = 0;
    float durationWaitAfterPlacePuzzleSec = 0;
    /// Between the simulated finger and the piece that it drags.
    Vector2 offsetFromEntity;
    /// Lets the dialogs and ads of a reached step interrupt the bot.
    bool enablePartCompleted = false;
};

/// One order of pieces. A list is made once for each piece count and then given again, the same object, as
/// long as the game runs; a random order is therefore drawn once.
class IStrategyBotAutoAssembly {
public:
    virtual ~IStrategyBotAutoAssembly() = default;

    virtual const std::string& Key() const = 0;
    /// Piece indexes, row by row from the bottom left. The grid orders treat the pieces as a square of the
    /// nearest side, so for a count that is no square they may leave pieces out or name missing ones.
    virtual const std::vector<int>& GetSequenceOfIndexesPuzzles(int countPieces) = 0;
};

class IServiceBotAutoAssembly {
public:
    virtual ~IServiceBotAutoAssembly() = default;

    /// After every `SetState`.
    Event<> OnStateChanged;

    /// Saves the whole record, which from then on replaces the remote value.
    virtual void SetState(ConfigBotAutoAssembly state) = 0;
    virtual ConfigBotAutoAssembly GetState() = 0;
    /// The one whose key is the settings' `type`; null when none is.
    virtual IStrategyBotAutoAssembly* GetStrategyBot() = 0;
};

/// For the project container: the settings, the orders, and what the debug panel's widgets name.
struct InstallerCheatBotAutoAssembly : FeatureInstaller<InstallerCheatBotAutoAssembly> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
