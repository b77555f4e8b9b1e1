#pragma once

#include "engine/reflect/describe.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline textures {

struct ConfigEditorLoadTexture {
    /// Whether a development set-up binds the substitute.
    bool bindEditorService = true;
    bool emulateFail = false;

    static void Describe(Fields<ConfigEditorLoadTexture>& fields);
};

/// The loading queue with a switch that fails every attempt, for trying screens without their pictures. The
/// game does not bind it.
class ServiceLoadTextureEditor final : public ServiceLoadTexture {
public:
    ServiceLoadTextureEditor(std::vector<IHandlerLoadGraphics*> handlers,
                             IServiceTextureUseRam& serviceTextureUseRam, IEventBus& eventBus,
                             std::shared_ptr<ConfigEditorLoadTexture> config, IProviderTime& providerTime)
        : ServiceLoadTexture(std::move(handlers), serviceTextureUseRam, eventBus, providerTime),
          _config(std::move(config)) {}

private:
    Task<SharedTexture> LoadGraphicsInternal(ModelTextureSource source, CancellationToken token) override;

    std::shared_ptr<ConfigEditorLoadTexture> _config;
};

}  // namespace jigsaw::inline textures
