#pragma once

namespace jigsaw::inline services {

class IProviderCountLevelsCompleted {
public:
    virtual ~IProviderCountLevelsCompleted() = default;

    /// The game's measure of how experienced the player is. Completing a level again counts again.
    virtual int GetCountLevelsCompletedOverall() const = 0;
};

}  // namespace jigsaw::inline services
