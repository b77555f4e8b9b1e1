// The operating system's local notifications.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/event.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline platform {

enum class NotificationPermission {
    NotRequested,
    Allowed,
    Denied,
    DeniedForGood,
    RequestPending,
    BlockedForApp
};
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    static void Describe(Fields<NotificationChannel>& fields);
};

struct PlatformNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// In local time.
    DateTime fireTime;
    std::optional<TimeSpan> repeatInterval;
    bool shouldAutoCancel = false;
    std::optional<std::string> sortKey;
    bool showInForeground = false;
    /// Comes back as it is.
    std::string intentData;

    static void Describe(Fields<PlatformNotification>& fields);
};

class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;

    virtual void Initialize(int presentationOptions, const NotificationChannel& defaultChannel) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;

    virtual NotificationPermission Permission() const = 0;
    /// Ends when the player has answered, or the system has decided without asking.
    virtual Task<> RequestPermission() = 0;

    /// Answers the identifier that cancels it. Without the permission it is taken, and never shown.
    virtual int Send(PlatformNotification notification, const std::string& channelId) = 0;
    virtual void CancelScheduled(int identifier) = 0;

    /// The one that the player tapped to start this run.
    virtual std::optional<PlatformNotification> GetLaunchNotification() const = 0;

    /// One has arrived while the game runs.
    Event<const PlatformNotification&> OnReceived;
};

/// A stand-in that keeps the permission, the schedule and the notification shade in
/// "stand_ins/notifications.json", and takes the player's part from the settings' section `notifications`.
class NotificationCenterStandIn final : public INotificationCenter, public Owner {
public:
    struct Entry {
        int identifier = 0;
        std::string channelId;
        PlatformNotification notification;

        static void Describe(Fields<Entry>& fields);
    };

    NotificationCenterStandIn();
    ~NotificationCenterStandIn() override;

    void Initialize(int presentationOptions, const NotificationChannel& defaultChannel) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationPermission Permission() const override { return _state.permission; }
    Task<> RequestPermission() override;
    int Send(PlatformNotification notification, const std::string& channelId) override;
    void CancelScheduled(int identifier) override;
    std::optional<PlatformNotification> GetLaunchNotification() const override { return _launchedBy; }

    /// The soonest first.
    const std::vector<Entry>& Scheduled() const { return _state.scheduled; }

private:
    struct State {
        NotificationPermission permission = NotificationPermission::NotRequested;
        std::vector<NotificationChannel> channels;
        int lastIdentifier = 0;
        std::vector<Entry> scheduled;
        /// What the player would see, the newest last.
        std::vector<Entry> shade;

        static void Describe(Fields<State>& fields);
    };

    void Enqueue(Entry entry);
    std::vector<PlatformNotification> DeliverDue(bool isInForeground);
    void TapNewest();
    void Update();
    void SaveChanges();

    std::filesystem::path _file;
    State _state;
    bool _hasChanged = false;
    std::optional<PlatformNotification> _launchedBy;
    Subscription _update;
};

}  // namespace jigsaw::inline platform
