/*
 * Keeps a schedule sorted by fire time and moves what falls due from it to the shade. The
 * constructor loads the saved state and catches up with what is overdue; after that, Update
 * delivers, tells the listeners and saves, once in each Background phase. Methods that change the
 * state raise _hasChanged instead of writing, so many changes in one frame cost one write of the
 * file.
 */
#include "platform/notification_center.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"
#include "engine/host/settings.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/wait.hpp"
#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {
namespace {

constexpr std::size_t ShadeCapacity = 20;

struct SettingsNotifications {
    enum class Answer { Allow, Deny, Fail };

    static constexpr std::string_view Section = "notifications";
    static void Describe(Fields<SettingsNotifications>& fields) {
        fields("permission", &SettingsNotifications::permission);
        fields("answerDelaySec", &SettingsNotifications::answerDelaySec).Within(0, Settings::LongestWaitSec);
        fields("launchFromNewest", &SettingsNotifications::launchFromNewest);
    }

    Answer permission = Answer::Allow;
    float answerDelaySec = 0;
    bool launchFromNewest = false;
};

}  // namespace

void NotificationChannel::Describe(Fields<NotificationChannel>& fields) {
    fields("id", &NotificationChannel::id);
    fields("name", &NotificationChannel::name);
    fields("description", &NotificationChannel::description);
    fields("importance", &NotificationChannel::importance).ByName();
}

void PlatformNotification::Describe(Fields<PlatformNotification>& fields) {
    fields("title", &PlatformNotification::title);
    fields("text", &PlatformNotification::text);
    fields("smallIcon", &PlatformNotification::smallIcon);
    fields("largeIcon", &PlatformNotification::largeIcon);
    fields("fireTime", &PlatformNotification::fireTime);
    fields("repeatInterval", &PlatformNotification::repeatInterval).OmitWhenNull();
    fields("shouldAutoCancel", &PlatformNotification::shouldAutoCancel);
    fields("sortKey", &PlatformNotification::sortKey).OmitWhenNull();
    fields("showInForeground", &PlatformNotification::showInForeground);
    fields("intentData", &PlatformNotification::intentData);
}

void NotificationCenterStandIn::Entry::Describe(Fields<Entry>& fields) {
    fields("identifier", &Entry::identifier);
    fields("channel", &Entry::channelId);
    fields("notification", &Entry::notification);
}

void NotificationCenterStandIn::State::Describe(Fields<State>& fields) {
    fields("permission", &State::permission).ByName();
    fields("channels", &State::channels);
    // Saved with the schedule because entries outlive a run: if counting began anew, two of them
    // could share an identifier, and CancelScheduled would remove both.
    fields("lastIdentifier", &State::lastIdentifier);
    fields("scheduled", &State::scheduled);
    fields("shade", &State::shade);
}

NotificationCenterStandIn::NotificationCenterStandIn()
    : _file(DataFolder() / "stand_ins/notifications.json") {
    _state = ReadStandInState<State>(_file);

    // What fell due since the last run arrived while nobody listened.
    DeliverDue(/*isInForeground=*/false);
    // Comes after the delivery, so that a notification which fell due between the runs can be the
    // one that started this run.
    if (Settings::Get<SettingsNotifications>().launchFromNewest) TapNewest();
    _update = OnFramePhase(FramePhase::Background, {this, &NotificationCenterStandIn::Update});
}

NotificationCenterStandIn::~NotificationCenterStandIn() {
    // The game schedules as it quits, after the last frame.
    SaveChanges();
}

void NotificationCenterStandIn::Initialize(int, const NotificationChannel& defaultChannel) {
    RegisterChannel(defaultChannel);
}

void NotificationCenterStandIn::RegisterChannel(const NotificationChannel& channel) {
    // A known id is replaced, not doubled; the channel then moves to the end of the list.
    std::erase_if(_state.channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
    _state.channels.push_back(channel);
    _hasChanged = true;
}

Task<> NotificationCenterStandIn::RequestPermission() {
    using enum SettingsNotifications::Answer;
    // A copy, so the answer stays the one that was set at the call, even if the settings change
    // during the delay.
    const SettingsNotifications settings = Settings::Get<SettingsNotifications>();
    // Stands before the check for Allowed, so a set failure shows even when the permission was
    // given in an earlier run.
    if (settings.permission == Fail) throw std::runtime_error("The notification stand-in did not start");
    // Only Allowed is final here: after a denial, a new request takes the answer from the settings
    // again.
    if (_state.permission == NotificationPermission::Allowed) co_return;

    if (settings.answerDelaySec > 0) {
        // Until the delay is over, Permission() tells RequestPending, and what falls due is not
        // shown, as DeliverDue asks for Allowed.
        _state.permission = NotificationPermission::RequestPending;
        co_await DelayRealtime(settings.answerDelaySec);
    }
    _state.permission =
        settings.permission == Allow ? NotificationPermission::Allowed : NotificationPermission::Denied;
    _hasChanged = true;
}

int NotificationCenterStandIn::Send(PlatformNotification notification, const std::string& channelId) {
    // Counted up before use, so the first identifier is 1 and 0 is never given out.
    Enqueue({++_state.lastIdentifier, channelId, std::move(notification)});
    return _state.lastIdentifier;
}

void NotificationCenterStandIn::CancelScheduled(int identifier) {
    // Looks at the schedule alone: what is already in the shade stays there, and an unknown
    // identifier causes no write.
    if (std::erase_if(_state.scheduled, [&](const Entry& entry) { return entry.identifier == identifier; }) >
        0)
        _hasChanged = true;
}

void NotificationCenterStandIn::Enqueue(Entry entry) {
    // The upper bound puts an entry behind those with the same fire time, so equals arrive in the
    // order they were sent. DeliverDue looks only at the front and relies on this sorting.
    const auto place =
        std::ranges::upper_bound(_state.scheduled, entry.notification.fireTime, {},
                                 [](const Entry& other) { return other.notification.fireTime; });
    _state.scheduled.insert(place, std::move(entry));
    _hasChanged = true;
}

std::vector<PlatformNotification> NotificationCenterStandIn::DeliverDue(bool isInForeground) {
    std::vector<PlatformNotification> delivered;
    const DateTime now = DateTime::Now();
    while (!_state.scheduled.empty() && _state.scheduled.front().notification.fireTime <= now) {
        // Moved out and erased first, because Enqueue below inserts into the same vector.
        Entry entry = std::move(_state.scheduled.front());
        _state.scheduled.erase(_state.scheduled.begin());
        _hasChanged = true;

        PlatformNotification& notification = entry.notification;
        // Without the permission the entry is dropped unseen, yet a repeating one is still
        // scheduled again below.
        if (_state.permission == NotificationPermission::Allowed) {
            delivered.push_back(notification);
            // In the foreground, one without showInForeground skips the shade but is still
            // returned, so the listeners hear of it.
            if (!isInForeground || notification.showInForeground) _state.shade.push_back(entry);
            // At most one was added in this turn, so dropping one is enough: the 21st pushes out
            // the oldest.
            if (_state.shade.size() > ShadeCapacity) _state.shade.erase(_state.shade.begin());
        }
        // An empty optional compares as less than any value, so it does not repeat. Zero must not
        // either: its next fire time would be `now`, and this loop would never end.
        if (notification.repeatInterval > TimeSpan::Zero) {
            // Counted from now, not from the missed time: a daily one that is three days late
            // arrives once, then a day from now. It also keeps its identifier, so it can still be
            // cancelled.
            notification.fireTime = now + *notification.repeatInterval;
            Enqueue(std::move(entry));
        }
    }
    return delivered;
}

void NotificationCenterStandIn::TapNewest() {
    if (_state.shade.empty()) return;
    _launchedBy = _state.shade.back().notification;
    if (_launchedBy->shouldAutoCancel) _state.shade.pop_back();
    _hasChanged = true;
}

void NotificationCenterStandIn::Update() {
    // The list is a copy apart from the state, so a listener may send or cancel here, and the save
    // below includes what it did.
    for (const PlatformNotification& notification : DeliverDue(!Application::IsPaused()))
        OnReceived(notification);
    SaveChanges();
}

void NotificationCenterStandIn::SaveChanges() {
    if (!std::exchange(_hasChanged, false)) return;
    WriteStandInState(_file, _state);
}

}  // namespace jigsaw::inline platform
