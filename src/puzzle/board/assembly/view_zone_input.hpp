// What the scene says about its zones.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

class IViewZoneInput {
public:
    virtual ~IViewZoneInput() = default;

    virtual Rect WorldRect() const = 0;
    virtual const std::string& GetZoneId() const = 0;
};

class ViewZoneInput : public Component, public IViewZoneInput {
public:
    static void Describe(Fields<ViewZoneInput>& fields);

    /// The zone's area; the object's own rectangle unless set.
    Handle<RectTransform> rectZone;
    std::string zoneId;

    Rect WorldRect() const override;
    const std::string& GetZoneId() const override { return zoneId; }
    bool IsActive() const;
};

class IProviderConfigZoneInput {
public:
    virtual ~IProviderConfigZoneInput() = default;

    /// The zone of a piece that has no saved one.
    virtual const std::string& GetZoneIdDefault() const = 0;
    /// The parent of free pieces, above all zones.
    virtual RectTransform& GetTransformZoneMove() const = 0;
};

struct ConfigZoneInput {
    static void Describe(Fields<ConfigZoneInput>& fields);

    std::string zoneIdDefault;
    /// Within the game window's layout.
    LayoutNode<RectTransform> transformZoneMove;
};

class InstallerConfigInputZone final : public Installer {
public:
    static void Describe(Fields<InstallerConfigInputZone>& fields);
    void InstallBindings(Container& container) override;

    ConfigZoneInput config;
};

}  // namespace jigsaw::inline puzzle
