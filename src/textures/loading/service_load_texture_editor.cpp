/*
 * A loading queue that can be told to fail, by a setting read at every attempt, so a change takes
 * effect from the next one.
 */
#include "textures/loading/service_load_texture_editor.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline textures {

JIGSAW_TYPE(ConfigEditorLoadTexture);

void ConfigEditorLoadTexture::Describe(Fields<ConfigEditorLoadTexture>& fields) {
    fields("bindEditorService", &ConfigEditorLoadTexture::bindEditorService);
    fields("emulateFail", &ConfigEditorLoadTexture::emulateFail);
}

Task<SharedTexture> ServiceLoadTextureEditor::LoadGraphicsInternal(ModelTextureSource source,
                                                                   CancellationToken token) {
    if (!_config->emulateFail) co_return co_await ServiceLoadTexture::LoadGraphicsInternal(source, token);
    // Waits two frames, then answers null, which the base class treats as a failed attempt and
    // retries.
    co_await WasCanceled(DelayFrames(2, token));
    co_return nullptr;
}

}  // namespace jigsaw::inline textures
