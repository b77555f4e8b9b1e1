// The analytics of play: each opening of a puzzle, each step of its progress and each completion, with the
// user properties that count them.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Sends the conversion events that a completion triggers.
struct InstallerAnalyticsLevelLifecycle : FeatureInstaller<InstallerAnalyticsLevelLifecycle> {
    void InstallBindings(Container& container);
};

/// A step of the start-up stage that follows the levels, before their statistics.
struct InstallerInitializableAnalyticsLevelLifecycle
    : FeatureInstaller<InstallerInitializableAnalyticsLevelLifecycle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
