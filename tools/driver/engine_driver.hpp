#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "driver/temporary_folder.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_queue.hpp"
#include "engine/reflect/yaml.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class GlWindow;
class Host;
class SceneObject;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline driver {

/// What was asked for cannot be done, or what was waited for never came.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Plays the player and the desktop for an engine that runs offscreen, on a clock that moves only with its
/// frames. Nothing is drawn until a screenshot is asked for.
///
/// Positions are screen pixels from the bottom left. An `id` is a path as in `VisibleTree::Match`.
/// Whatever runs frames throws `DriverError` when the engine is not running.
class EngineDriver {
public:
    /// `start` is called in every run, before the first frame.
    explicit EngineDriver(std::function<void()> start = {});
    virtual ~EngineDriver();

    // What the next start gets.
    /// A temporary folder, unless it is changed.
    std::filesystem::path dataFolder;
    Vector2Int screenSize;
    YamlNode settings;
    /// When set, its files stand in for the assets of the same address.
    std::filesystem::path assetFolder;
    /// Lays YAML text over `settings`.
    void AddSettings(std::string_view yaml);

    /// It runs on across restarts. Move it to let time pass without frames.
    ManualClock clock;
    /// Where the shared random draws of each run start, so that a run repeats. A restart draws anew.
    std::uint64_t seed = 1;
    /// Finger 0 is played by the mouse's left button, as on a desktop.
    bool fingerIsMouse = false;
    /// Called at the start of every frame, before the engine hears of it: a stopwatch's start.
    std::function<void()> beforeFrame;
    /// Called after every frame that leaves the game running.
    std::function<void()> afterFrame;

    void Start();
    /// As closing the window does. Nothing happens when the engine is not running.
    void Quit();
    /// As the death of the process would: no quit is announced, and the data folder stays as it is now.
    void Kill();
    void Restart();
    /// False also once the game has quit by itself.
    bool IsRunning() const { return _run != nullptr; }

    /// Replaces the running scene, and runs a frame.
    SceneObject& LoadScene(const std::string& name);

    /// At 60 a second. Before and after each, the workers finish what they have been given. Throws
    /// DriverError, with the reason, when the game ends for one that its player is to be told.
    void Frames(int count = 1);
    void Seconds(double seconds);
    /// Runs frames until the condition holds. After `limit` seconds it throws, naming `what` and what is
    /// visible.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition",
                   double limit = 60);
    void WaitVisible(std::string_view id);

    template <class T>
    T Await(const Task<T>& task) {
        WaitUntil([&] { return task.IsCompleted(); }, "a task");
        return task.Result();
    }

    // Input. Each runs frames until the engine has seen it, and no further.

    void TouchDown(Vector2 position, int finger = 0);
    void TouchMove(Vector2 position, int finger = 0);
    void TouchUp(Vector2 position, int finger = 0);
    /// Moves a finger that is down along a line, a step in each frame.
    void TouchSlide(Vector2 from, Vector2 to, double seconds = 0.3, int finger = 0);

    void Tap(Vector2 position);
    /// Touches the middle of it, so whatever covers it gets the touch.
    void Tap(std::string_view id);
    /// The finger rests before it is lifted, so nothing glides on.
    void Drag(Vector2 from, Vector2 to, double seconds = 0.3);
    /// The finger is lifted at full speed.
    void Flick(Vector2 from, Vector2 to, double seconds = 0.1);
    /// Two fingers, side by side about `center`.
    void Pinch(Vector2 center, float fromDistance, float toDistance, double seconds = 0.3);
    /// Positive notches turn away from the player.
    void Wheel(Vector2 position, float notches);
    void Back();
    void Type(std::string text);
    void Press(EditKey key, bool shift = false);
    void Send(std::vector<DeviceEvent> events);

    // The window. Each runs one frame.

    void Resize(Vector2Int size);
    void SetMinimized(bool minimized);
    void SetFocused(bool focused);

    // Looking. Of several visible objects with one id, the first that nothing covers is taken, else the
    // topmost.

    bool IsVisible(std::string_view id) const;
    /// These three throw when it is not visible.
    SceneObject& Find(std::string_view id) const;
    Rect AreaOf(std::string_view id) const;
    /// All the text within it.
    std::string TextOf(std::string_view id) const;
    std::string Tree() const;

    Bitmap Screenshot();
    void SaveScreenshot(const std::filesystem::path& pngFile);

    /// Since the start of this run.
    const std::vector<PlayedSound>& PlayedSounds() const;
    const std::vector<std::string>& OpenedUrls() const;
    /// Whether the desktop has a program for links, as it has until this says otherwise.
    void SetOpensLinks(bool opens);

private:
    struct Run;

    Run& Running() const;

    TemporaryFolder _temporaryFolder;
    std::function<void()> _start;
    std::unique_ptr<GlWindow> _gl;
    std::unique_ptr<Run> _run;
    int _runCount = 0;
};

}  // namespace jigsaw::inline driver
