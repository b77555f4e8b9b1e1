/*
 * Lists the fields of a notification and of its intent data under the names they have in
 * serialized form, and renders both as text through one printer. The intent data has five of the
 * notification's twelve fields, under the same names, and leaves out the texts, the icons, the
 * sort key and the display flags.
 */
#include "services/device/notifications/model_notification.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void ModelNotification::Describe(Fields<ModelNotification>& fields) {
    fields("id", &ModelNotification::id);
    fields("title", &ModelNotification::title);
    fields("text", &ModelNotification::text);
    fields("smallIcon", &ModelNotification::smallIcon);
    fields("largeIcon", &ModelNotification::largeIcon);
    fields("shouldAutoCancel", &ModelNotification::shouldAutoCancel);
    fields("sortKey", &ModelNotification::sortKey);
    fields("showInForeground", &ModelNotification::showInForeground);
    fields("typeId", &ModelNotification::typeId);
    fields("keyLocalization", &ModelNotification::keyLocalization);
    // This name and the next begin with a capital, unlike those above, and the intent data spells
    // them the same way.
    fields("FireTime", &ModelNotification::FireTime);
    fields("RepeatInterval", &ModelNotification::RepeatInterval);
}

std::string ModelNotification::ToString() const {
    return RirEreruv::Pretty(*this);
}

std::string ModelNotificationIntentData::ToString() const {
    return RirEreruv::Pretty(*this);
}

// A notification may come back after the game has been updated, so a renamed field would miss what
// the earlier build put into it.
void ModelNotificationIntentData::Describe(Fields<ModelNotificationIntentData>& fields) {
    fields("id", &ModelNotificationIntentData::id);
    fields("typeId", &ModelNotificationIntentData::typeId);
    fields("keyLocalization", &ModelNotificationIntentData::keyLocalization);
    fields("FireTime", &ModelNotificationIntentData::FireTime);
    fields("RepeatInterval", &ModelNotificationIntentData::RepeatInterval);
}

}  // namespace jigsaw::inline services
