#pragma once

#include <string>
#include <vector>

namespace jigsaw::inline ui {

/// In the order of an object's life.
enum class ObjectState {
    NotInitialized,
    Initializing,
    Loading,
    Loaded,
    Initialized,
    Showing,
    Shown,
    Hiding,
    Hidden,
    DeInitializing,
    DeInitialized,
};

/// Who changed an object's state. It is kept only while the setting `collectDebugInfo` is on.
struct DebugStateLog {
    struct Item {
        ObjectState state;
        std::string stackTrace;
    };

    std::vector<Item> items;

    void Add(ObjectState state);
};

}  // namespace jigsaw::inline ui
