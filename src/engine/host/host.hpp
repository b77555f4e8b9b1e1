#pragma once

#include <filesystem>
#include <string>

#include "engine/core/folder_lock.hpp"
#include "engine/core/math.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/yaml.hpp"
#include "engine/task/runtime.hpp"

namespace jigsaw::inline engine {

struct ApplicationState;

inline constexpr Vector2Int DefaultWindowSize{540, 960};

struct HostOptions {
    std::filesystem::path dataFolder;
    /// Laid over the default settings.
    YamlNode settings;
    Vector2Int screenSize = DefaultWindowSize;
};

/// One run of the engine on one data folder: all that the window and the test driver have in common.
class Host {
public:
    /// The clock must outlive it. Throws, with one line, for bad settings and for a folder that is in use.
    Host(const HostOptions& options, const IClock& clock);

    // What happened to the window. The game hears of it before the next frame.
    void Resize(Vector2Int screenSize);
    void SetMinimized(bool minimized);
    void SetFocused(bool focused);

    /// Announces what changed and runs a frame.
    void Step();
    void Step(ManualClock& clock);

    bool IsQuitRequested() const;
    /// Empty unless the game ends for a reason that the player is to be told (`Application::Fail`).
    const std::string& Failure() const;
    /// Raises `Application::OnQuit`, once. No frame may follow.
    void AnnounceQuit();

private:
    void AnnounceChanges();
    void AnnounceFocus(bool focused);

    FolderLock _lock;
    Subscription _dataFolder;
    Runtime _runtime;
    ApplicationState& _application;
};

}  // namespace jigsaw::inline engine
