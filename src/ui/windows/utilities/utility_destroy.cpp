/*
 * Passes each request to the engine's `ServiceDestroy`, with the object wrapped in a `Handle`.
 */
#include "ui/windows/utilities/utility_destroy.hpp"

#include "app/destroy/service_destroy.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

void UtilityDestroy::Begin() {
    // The result is dropped: asking for the service is all this does.
    EngineLocal<ServiceDestroy>();
}

void UtilityDestroy::QueueDestroy(SceneObject& object) {
    EngineLocal<ServiceDestroy>().QueueDestroy(Handle(&object));
}

void UtilityDestroy::DestroyImmediate(SceneObject* object) {
    if (object) EngineLocal<ServiceDestroy>().Destroy(Handle(object));
}

}  // namespace jigsaw::inline ui
