/*
 * Runs an engine in this process and feeds it what a player and a desktop would. What belongs to
 * one run sits in `_run`, which `Start` makes and `Quit` or `Kill` destroys, while the clock, the
 * settings and the run count carry over to the next. Gestures are built from touches, touches
 * become device events, and `Send` queues these and runs frames until the queue is empty. `Frames`
 * is where the host is stepped, so the waits, the gestures and the window calls all pass through
 * it. It is also where a game that quits by itself is noticed, so a run can end inside any call
 * that runs frames.
 */
#include "driver/engine_driver.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "driver/visible_tree.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/random.hpp"
#include "engine/host/application_state.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/host/host.hpp"
#include "engine/input/event_system.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline driver {
namespace {

using device_event::Finger;

constexpr int FramesPerSecond = 60;
// How long a dragged finger stays down without moving: 18 frames.
constexpr double RestSeconds = 0.3;

// Rounds to whole frames: 0.1 s gives 6, and 0.001 s gives none.
int FramesIn(double seconds) {
    return RoundToInt(seconds * FramesPerSecond);
}

/// Calls `step` once for each frame of the time, with the share of it that has passed.
void InSteps(double seconds, const std::function<void(float)>& step) {
    // At least one step, so that even a time of zero reaches the full share of 1.
    const int count = std::max(FramesIn(seconds), 1);
    for (int i = 1; i <= count; ++i) step(static_cast<float>(i) / static_cast<float>(count));
}

// The hit may be a part of the node, such as a label in a button, or something that holds it.
// Either way nothing foreign lies over its center.
bool IsUncovered(const VisibleNode* node) {
    const SceneObject* hit = EventSystem::ObjectAt(node->area.Center());
    return hit && (hit->IsWithin(*node->object) || node->object->IsWithin(*hit));
}

// The result points into `tree`, so it must not be used after the tree is gone.
const VisibleNode& Choose(const VisibleTree& tree, std::string_view id) {
    const std::vector<const VisibleNode*> matches = tree.Match(id);
    if (matches.empty())
        throw DriverError(fmt::format("'{}' is not visible. This is:\n{}", id, tree.ToString()));
    const auto uncovered = std::ranges::find_if(matches, IsUncovered);
    return uncovered != matches.end() ? **uncovered : *matches.back();
}

}  // namespace

// Members go in reverse order: the renderer before the host, and `played` last, so the handler
// that fills it has a list for as long as the host exists.
struct EngineDriver::Run {
    Run(const HostOptions& options, const IClock& clock) : host(options, clock) {
        AudioMixer::Instance().OnPlayed += [this](const PlayedSound& sound) { played.push_back(sound); };
    }

    std::vector<PlayedSound> played;
    Host host;
    std::optional<Renderer> renderer;
};

EngineDriver::EngineDriver(std::function<void()> start)
    : screenSize(DefaultWindowSize), _start(std::move(start)) {
    // Set here and not in the initializer list, because `_temporaryFolder` is declared after
    // `dataFolder` and is not yet built when that one is.
    dataFolder = _temporaryFolder.Path();
}

EngineDriver::~EngineDriver() {
    // Ends the run before the members go, so the host shuts down while `_gl` and the clock still
    // exist.
    Quit();
}

void EngineDriver::AddSettings(std::string_view yaml) {
    settings.Merge(YamlNode::Parse(yaml, "settings"));
}

void EngineDriver::Start() {
    if (_run) throw DriverError("the game is running already");
    // A run on a folder of its caller's own leaves no empty temporary one behind, even when it is killed.
    std::error_code ignored;
    if (dataFolder == _temporaryFolder.Path()) {
        // A run on another folder may have removed this one, so it is made again.
        std::filesystem::create_directories(dataFolder);
    } else {
        std::filesystem::remove(_temporaryFolder.Path(), ignored);  // only while it is empty
    }
    _run = std::make_unique<Run>(HostOptions{dataFolder, settings, screenSize}, clock);
    // With seed 1 the first run draws from 1 and the next from 2. A start whose `_start` throws
    // has used up its number too.
    EngineRandom() = RandomGenerator(seed + _runCount++);
    if (!assetFolder.empty()) Assets::AddRoot(assetFolder);
    try {
        // `_run` is already set here, so the callback can use what needs a running engine.
        if (_start) _start();
    } catch (...) {
        // As the game's process would end: the next start is a start afresh.
        _run.reset();
        throw;
    }
}

void EngineDriver::Quit() {
    // Announced while the host is still whole, since the reset destroys it.
    if (_run) _run->host.AnnounceQuit();
    _run.reset();
}

void EngineDriver::Kill() {
    namespace fs = std::filesystem;
    Running();
    // Workers finish first, so that none of them writes to the folder while it is copied.
    WorkQueue::SettleAll();
    // Destructors have to run here, and may save. What they write is taken back.
    const fs::path folder = DataFolder();
    const TemporaryFolder snapshot;
    fs::copy(folder, snapshot.Path(), fs::copy_options::recursive);
    _run.reset();
    // Emptied before copying back, or files that the destructors added would stay.
    fs::remove_all(folder);
    fs::copy(snapshot.Path(), folder, fs::copy_options::recursive);
}

void EngineDriver::Restart() {
    Quit();
    Start();
}

SceneObject& EngineDriver::LoadScene(const std::string& name) {
    Running();
    const Handle<SceneObject> root = &SceneTree::Current().LoadSceneNow(name);
    Frames();
    return *root;
}

// A count of zero runs no frame, but still throws when the engine is not running.
void EngineDriver::Frames(int count) {
    Host& host = Running().host;
    while (count-- > 0) {
        if (beforeFrame) beforeFrame();
        host.Step(clock);
        if (host.IsQuitRequested()) {
            // As the window's game would, which then tells the player why.
            const std::string failure = host.Failure();
            // This destroys `host`, so the failure was copied before, and the loop must not go on.
            // The driver is already stopped when the error reaches the caller, who can start
            // again.
            Quit();
            if (!failure.empty()) throw DriverError("the game ended: " + failure);
            return;
        }
        if (afterFrame) afterFrame();
    }
}

void EngineDriver::Seconds(double seconds) {
    Frames(FramesIn(seconds));
}

void EngineDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what, double limit) {
    // The condition is tested before each frame and once more after the last. One that holds
    // already costs no frame, and a limit of 1 s allows 60 frames before the throw.
    for (int left = FramesIn(limit); !condition(); Frames()) {
        if (left-- == 0)
            throw DriverError(fmt::format("waited {} s in vain for {}. Visible:\n{}", limit, what, Tree()));
    }
}

void EngineDriver::WaitVisible(std::string_view id) {
    WaitUntil([&] { return IsVisible(id); }, fmt::format("'{}'", id));
}

void EngineDriver::TouchDown(Vector2 position, int finger) {
    // Further fingers have no counterpart on a mouse and are sent as touches even then. The move
    // goes ahead of the button, so the pointer is in place when it is pressed.
    if (fingerIsMouse && finger == 0) {
        return Send({device_event::MouseMove{position},
                     device_event::MouseButtonChange{MouseButton::Left, true, position}});
    }
    Send({Finger{Finger::Action::Down, finger, position}});
}

void EngineDriver::TouchMove(Vector2 position, int finger) {
    if (fingerIsMouse && finger == 0) return Send({device_event::MouseMove{position}});
    Send({Finger{Finger::Action::Move, finger, position}});
}

void EngineDriver::TouchUp(Vector2 position, int finger) {
    if (fingerIsMouse && finger == 0) {
        return Send({device_event::MouseMove{position},
                     device_event::MouseButtonChange{MouseButton::Left, false, position}});
    }
    Send({Finger{Finger::Action::Up, finger, position}});
}

void EngineDriver::TouchSlide(Vector2 from, Vector2 to, double seconds, int finger) {
    // The last step uses `to` itself, so rounding in `Lerp` cannot leave the finger beside its
    // goal.
    InSteps(seconds, [&](float share) { TouchMove(share < 1 ? Lerp(from, to, share) : to, finger); });
}

// Two separate sends, so frames run between press and release.
void EngineDriver::Tap(Vector2 position) {
    TouchDown(position);
    TouchUp(position);
}

void EngineDriver::Tap(std::string_view id) {
    Tap(AreaOf(id).Center());
}

void EngineDriver::Drag(Vector2 from, Vector2 to, double seconds) {
    TouchDown(from);
    TouchSlide(from, to, seconds);
    Seconds(RestSeconds);
    TouchUp(to);
}

void EngineDriver::Flick(Vector2 from, Vector2 to, double seconds) {
    TouchDown(from);
    TouchSlide(from, to, seconds);
    TouchUp(to);
}

void EngineDriver::Pinch(Vector2 center, float fromDistance, float toDistance, double seconds) {
    // Both fingers go in one send, so neither is a frame behind. A distance of 100 puts them 50 to
    // the left and 50 to the right of the center.
    const auto both = [&](Finger::Action action, float distance) {
        const Vector2 half{distance / 2, 0};
        Send({Finger{action, 0, center - half}, Finger{action, 1, center + half}});
    };
    both(Finger::Action::Down, fromDistance);
    // Fingers take a moment to start moving, and gestures count on it.
    Frames(2);
    InSteps(seconds, [&](float share) { both(Finger::Action::Move, Lerp(fromDistance, toDistance, share)); });
    both(Finger::Action::Up, toDistance);
}

void EngineDriver::Wheel(Vector2 position, float notches) {
    // The move puts the pointer over what is to scroll before the wheel turns.
    Send({device_event::MouseMove{position}, device_event::Wheel{{0, notches}}});
}

void EngineDriver::Back() {
    Press(EditKey::Escape);
}

void EngineDriver::Type(std::string text) {
    Send({TextEntry(std::move(text))});
}

void EngineDriver::Press(EditKey key, bool shift) {
    Send({TextEntry(KeyStroke{key, shift})});
}

void EngineDriver::Send(std::vector<DeviceEvent> events) {
    Running();
    // All are queued before the first frame runs. The loop below also looks at `_run`, because an
    // event may make the game quit, and then there is no queue left to ask.
    for (DeviceEvent& event : events) PushDeviceEvent(std::move(event));
    while (_run && !EngineLocal<InputQueue>().IsEmpty()) Frames();
}

void EngineDriver::Resize(Vector2Int size) {
    Running().host.Resize(size);
    // Kept for the next start, which opens at this size.
    screenSize = size;
    Frames();
}

void EngineDriver::SetMinimized(bool minimized) {
    Running().host.SetMinimized(minimized);
    // Minimizing takes the focus away and restoring gives it back. The one frame for both runs in
    // there.
    SetFocused(!minimized);
}

void EngineDriver::SetFocused(bool focused) {
    Running().host.SetFocused(focused);
    Frames();
}

bool EngineDriver::IsVisible(std::string_view id) const {
    // Answers false without a run instead of throwing, so it can serve as a condition while the
    // game may quit.
    return _run && !VisibleTree().Match(id).empty();
}

SceneObject& EngineDriver::Find(std::string_view id) const {
    Running();
    // The temporary tree lasts until the end of this statement. The object belongs to the scene
    // and outlives it.
    return *Choose(VisibleTree(), id).object;
}

Rect EngineDriver::AreaOf(std::string_view id) const {
    Running();
    return Choose(VisibleTree(), id).area;
}

std::string EngineDriver::TextOf(std::string_view id) const {
    Running();
    // Named because the chosen node points into it and is used again for its text.
    const VisibleTree tree;
    return tree.TextWithin(Choose(tree, id));
}

std::string EngineDriver::Tree() const {
    Running();
    return VisibleTree().ToString();
}

Bitmap EngineDriver::Screenshot() {
    // The window is made at the first screenshot and serves later runs too, while the renderer
    // ends with its run. No frame is run, so the picture shows the state after the last one.
    std::optional<Renderer>& renderer = Running().renderer;
    if (!_gl) _gl.reset(new GlWindow(GlWindow::Offscreen()));
    if (!renderer) renderer.emplace();
    renderer->Draw();
    return renderer->ReadPixels();
}

void EngineDriver::SaveScreenshot(const std::filesystem::path& pngFile) {
    WriteFile(pngFile, EncodePng(Screenshot()));
}

const std::vector<PlayedSound>& EngineDriver::PlayedSounds() const {
    // The list lives in the run, so copy it to keep it beyond a quit or restart.
    return Running().played;
}

const std::vector<std::string>& EngineDriver::OpenedUrls() const {
    Running();
    return EngineLocal<ApplicationState>().offscreenDesktop.openedUrls;
}

void EngineDriver::SetOpensLinks(bool opens) {
    Running();
    EngineLocal<ApplicationState>().offscreenDesktop.opensLinks = opens;
}

// The guard for whatever needs an engine. The run it returns can be changed even through a const
// driver.
EngineDriver::Run& EngineDriver::Running() const {
    if (!_run) throw DriverError("the game is not running");
    return *_run;
}

}  // namespace jigsaw::inline driver
