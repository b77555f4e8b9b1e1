#include "ui/windows/utilities/utility_destroy.hpp"

#include "app/destroy/service_destroy.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

void UtilityDestroy::QueueDestroy(SceneObject& object) {
    EngineLocal<ServiceDestroy>().QueueDestroy(Handle(&object));
}

}  // namespace jigsaw::inline ui
