/*
 * Gives the game static access to one `ApplicationState`, fetched anew on each call through
 * `EngineLocal`. Quitting, failing and holding a pause only leave a record in that state and raise
 * no event here.
 */
#include "engine/host/application.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/host/application_state.hpp"

namespace jigsaw::inline engine {
namespace {

ApplicationState& State() {
    return EngineLocal<ApplicationState>();
}

}  // namespace

Event<bool>& Application::OnPause() {
    return State().onPause;
}
Event<bool>& Application::OnFocus() {
    return State().onFocus;
}
Event<>& Application::OnQuit() {
    return State().onQuit;
}

bool Application::IsPaused() {
    return State().paused;
}
bool Application::HasFocus() {
    return State().focused;
}
bool Application::IsPlaying() {
    return State().playing;
}

void Application::Quit() {
    State().quitRequested = true;
}

void Application::Fail(std::string reason) {
    ApplicationState& state = State();
    state.quitRequested = true;
    // After "a" and then "b", "a" is kept. An empty reason still requests the quit but leaves room
    // for a later one.
    if (state.failure.empty()) state.failure = std::move(reason);
}

std::string_view Application::Version() {
    return JIGSAW_VERSION;
}
std::string_view Application::Identifier() {
    return "org.jigsaw.game";
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates become 1, so the stored rate can be divided by.
    State().targetFrameRate = std::max(framesPerSecond, 1);
}

std::string Application::Clipboard() {
    return State().desktop->Clipboard();
}
void Application::SetClipboard(const std::string& text) {
    State().desktop->SetClipboard(text);
}
bool Application::OpenUrl(const std::string& url) {
    return State().desktop->OpenUrl(url);
}

PauseHold::PauseHold() {
    // Only registers the hold; `paused` is not changed here, so `IsPaused` may still be false
    // right after construction.
    State().holds.emplace_back(this);
}

}  // namespace jigsaw::inline engine
