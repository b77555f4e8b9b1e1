#include "services/device/notifications/model_notification.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {

void ModelNotificationIntentData::Describe(Fields<ModelNotificationIntentData>& fields) {
    fields("id", &ModelNotificationIntentData::id);
    fields("typeId", &ModelNotificationIntentData::typeId);
    fields("keyLocalization", &ModelNotificationIntentData::keyLocalization);
    fields("FireTime", &ModelNotificationIntentData::FireTime);
    fields("RepeatInterval", &ModelNotificationIntentData::RepeatInterval);
}

}  // namespace jigsaw::inline services
