/*
 * Reads the zones' areas and ids from the scene, and offers the default zone and the parent of
 * free pieces to the rest of the game through IProviderConfigZoneInput.
 */
#include "puzzle/board/assembly/view_zone_input.hpp"

#include "app/support/rect_layout.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ProviderConfigZoneInput final : public IProviderConfigZoneInput {
public:
    ProviderConfigZoneInput(ConfigZoneInput config, RectTransform& transformZoneMove)
        : _config(std::move(config)), _transformZoneMove(&transformZoneMove) {}

    const std::string& GetZoneIdDefault() const override { return _config.zoneIdDefault; }
    RectTransform& GetTransformZoneMove() const override { return *_transformZoneMove; }

private:
    ConfigZoneInput _config;
    Handle<RectTransform> _transformZoneMove;
};

}  // namespace

void ViewZoneInput::Describe(Fields<ViewZoneInput>& fields) {
    // Not required, unlike the id, because WorldRect falls back to the component's own transform
    // when it is unset.
    fields("rectZone", &ViewZoneInput::rectZone);
    fields("zoneId", &ViewZoneInput::zoneId).Required();
}

Rect ViewZoneInput::WorldRect() const {
    return ExtensionsRectLayout::GetWorldRect(rectZone ? *rectZone : Transform());
}

bool ViewZoneInput::IsActive() const {
    return Object().ActiveSelf();
}

void ConfigZoneInput::Describe(Fields<ConfigZoneInput>& fields) {
    fields("zoneIdDefault", &ConfigZoneInput::zoneIdDefault).Required();
    fields("transformZoneMove", &ConfigZoneInput::transformZoneMove).Required();
}

JIGSAW_TYPE(InstallerConfigInputZone);

void InstallerConfigInputZone::Describe(Fields<InstallerConfigInputZone>& fields) {
    fields("config", &InstallerConfigInputZone::config).Required();
}

void InstallerConfigInputZone::InstallBindings(Container& container) {
    // The parent lies in a layout and is looked up through the container only when the provider is
    // made, not while bindings are installed. The lambda holds its own copy of the configuration,
    // so it does not depend on this installer staying alive.
    container
        .BindMethod<ProviderConfigZoneInput>([config = config](Container& from) {
            return std::make_shared<ProviderConfigZoneInput>(config, config.transformZoneMove.Find(from));
        })
        .As<IProviderConfigZoneInput>();
}

}  // namespace jigsaw::inline puzzle
