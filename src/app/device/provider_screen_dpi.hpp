#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
class RectTransform;
}

namespace jigsaw::inline app {

/// Converts between screen pixels, density-independent pixels (dp) and interface units.
/// Every answer follows the window's size of the moment.
class IProviderScreenDPI {
public:
    virtual ~IProviderScreenDPI() = default;

    virtual float GetDPI() const = 0;
    /// Pixels to a dp.
    virtual float GetDPIScale() const = 0;
    /// Interface units to a pixel.
    virtual float GetPixelScaling() const = 0;

    float DpToPixel(float dp) const { return GetDPIScale() * dp; }
    float PixelToDp(float pixel) const { return pixel / GetDPIScale(); }
    float UiToDp(float ui) const { return PixelToDp(ui / GetPixelScaling()); }
    Vector2 UiToDp(Vector2 ui) const { return {UiToDp(ui.x), UiToDp(ui.y)}; }
    float DpToUi(float dp) const { return GetPixelScaling() * DpToPixel(dp); }
    Vector2 DpToUi(Vector2 dp) const { return {DpToUi(dp.x), DpToUi(dp.y)}; }
};

/// Measures interface units on a rectangle that covers the screen.
class ProviderScreenDPIBase : public IProviderScreenDPI {
public:
    /// The dots per inch of a density of 1.
    static constexpr float DefaultDPI = 160;

    float GetPixelScaling() const final;

protected:
    explicit ProviderScreenDPIBase(Handle<RectTransform> rectInterface)
        : _rectInterface(std::move(rectInterface)) {}

private:
    Handle<RectTransform> _rectInterface;
};

class ProviderScreenDPIDevice final : public ProviderScreenDPIBase {
public:
    explicit ProviderScreenDPIDevice(Handle<RectTransform> rectInterface)
        : ProviderScreenDPIBase(std::move(rectInterface)) {}

    float GetDPI() const override;
    float GetDPIScale() const override;
};

}  // namespace jigsaw::inline app
