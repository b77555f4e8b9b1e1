/*
 * Sizes the banner slots of the field layouts, turns the applied layout's slot into view options
 * and decides when the game screen's banner is shown or hidden. Data moves through the ECS world:
 * candidates in `ComponentLayoutConsiderLayouts` are measured first, then `SignalLayoutReformat`
 * marks the applied layout, whose slot is handed to `IServiceViewBanner`, and the same signal
 * makes the display systems check or repeat the show. Graph requests and the ads switch reach the
 * world as `RequestShowBanner` and `EventAdEcsEnabledChanged`. The display systems share
 * `IStrategyDisplayBanner`, whose active and ready states decide which of them acts.
 */
#include "features/ads/game_screen/game_banner.hpp"

#include <algorithm>

#include "app/device/provider_screen_dpi.hpp"
#include "app/support/graph_states.hpp"
#include "app/values/provider_value.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/banner/service_calculate_banner.hpp"
#include "features/ads/banner/strategy_display_banner.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "puzzle/board/layout/game_field.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/play/config_screen_game.hpp"

namespace jigsaw::inline features {
namespace {

// Picks the banner slots out of a layout by a dynamic cast, in the order of `GetNodesAll`, which
// matters because `SetUpOptions` uses the first one. The pointers are borrowed from the layout, so
// the list is built anew for each pass and not kept.
std::vector<NodeLayoutFieldBanner*> BannerNodes(const ILayoutField& layout) {
    std::vector<NodeLayoutFieldBanner*> nodes;
    for (INodeLayoutField* node : layout.GetNodesAll()) {
        if (auto* banner = dynamic_cast<NodeLayoutFieldBanner*>(node)) nodes.push_back(banner);
    }
    return nodes;
}

// Carries the ads switch from the event bus into the ECS world, so that a system can poll it in
// its own update instead of being called in the middle of a bus event.
class InitializerAdCoreEvents final : public IEcsInitializer {
public:
    InitializerAdCoreEvents(EcsWorld& world, IEventBus& eventBus) : _world(world), _eventBus(eventBus) {}

    void OnAwake() override {
        // The callback captures `this`, so the subscription is a member and its lifetime is tied
        // to this object.
        _subscription = _eventBus.Register<EventAdEnabledChanged>(
            {this, [this](const EventAdEnabledChanged& event) {
                 _world.Raise(EventAdEcsEnabledChanged{event.value});
             }});
    }

private:
    EcsWorld& _world;
    IEventBus& _eventBus;
    Subscription _subscription;
};

// Each trigger (a request, the ads switch, a layout) starts the same check in `ShowOrHide`, which
// reads the current state from the services. The value carried by the switch event is therefore
// not looked at here.
class SystemGameBanner final : public IEcsSystem {
public:
    SystemGameBanner(EcsWorld& world, IStrategyDisplayBanner& strategy, IServiceAds& serviceAds)
        : _world(world),
          _strategy(strategy),
          _serviceAds(serviceAds),
          _reformatted(world.Filter().With<SignalLayoutReformat>()) {}

    void OnUpdate(float) override {
        for ([[maybe_unused]] const RequestShowBanner& request : _world.Consume<RequestShowBanner>())
            ShowOrHide();
        // One check covers both signals when they fall in the same frame.
        if (!_world.Published<EventAdEcsEnabledChanged>().IsEmpty() || !_reformatted.IsEmpty()) ShowOrHide();
    }

    // The strategy is held by reference and can outlive this system, so its banner has to be taken
    // down explicitly.
    void Dispose() override { _strategy.HideBanner(); }

private:
    // Ads being off wins over everything else. With ads on, a banner that is ready and not yet
    // active is shown; an active one is left alone, since showing it again after a layout is the
    // work of `SystemGameBannerFollowLayout`. When the banner is not ready nothing is queued here,
    // and the next trigger checks again.
    void ShowOrHide() {
        if (!_serviceAds.AdsActive()) {
            _strategy.HideBanner();
            return;
        }
        // The strategy keeps trying by itself, so its task is left to run.
        if (!_strategy.BannerActive() && _strategy.BannerReady())
            _strategy.ShowBanner({KeyAdPlacement::BannerScreenGame}).Forget();
    }

    EcsWorld& _world;
    IStrategyDisplayBanner& _strategy;
    IServiceAds& _serviceAds;
    EcsFilter _reformatted;
};

/// A banner on screen is shown again after each layout, which gives it the size and place of the new slot,
/// also while play is held: else a window narrowed during play keeps the banner of its wide shape, over the
/// tray. A banner that is not on screen is left to `SystemGameBanner`, which does not run while held.
class SystemGameBannerFollowLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemGameBannerFollowLayout(EcsWorld& world, IStrategyDisplayBanner& strategy)
        : _strategy(strategy), _reformatted(world.Filter().With<SignalLayoutReformat>()) {}

    void OnUpdate(float) override {
        // The `BannerActive` test keeps this system from bringing up a banner that was hidden or
        // not shown yet.
        if (!_reformatted.IsEmpty() && _strategy.BannerActive() && _strategy.BannerReady())
            _strategy.ShowBanner({KeyAdPlacement::BannerScreenGame}).Forget();
    }

private:
    IStrategyDisplayBanner& _strategy;
    EcsFilter _reformatted;
};

// Gives the spacer above the banner its configured height in each candidate layout. The config is
// read on each pass, so a changed value counts from the next pass on.
class SystemLayoutAdjustBannerSpace final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemLayoutAdjustBannerSpace(EcsWorld& world, IProviderValue<ConfigScreenGame>& config)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()), _config(config) {}

    void OnUpdate(float) override {
        const EcsEntity entity = _considering.First();
        if (!entity) return;
        const float space = _config.Value().layoutGame.spaceAboveBanner;
        entity.Get<ComponentLayoutConsiderLayouts>().layouts.ForEach(
            [space](const Handle<ILayoutField>& layout) {
                INodeLayoutField* node = layout->GetNode(KeyLayoutNodes::SpaceAboveBanner);
                if (!node) return;
                // The height goes to the layout element, if the node has one, and to the rect
                // itself, so a node without an element still gets the space.
                if (LayoutElement* element = node->LayoutElement()) element->SetPreferredHeight(space);
                node->RectLayout().SetSize(Axis::Vertical, space);
            });
    }

private:
    EcsFilter _considering;
    IProviderValue<ConfigScreenGame>& _config;
};

// Fits each banner slot of the candidates to the banner size that suits the slot's length along
// its own axis, then caps it by the screen element.
class SystemLayoutAdjustBannerSize final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemLayoutAdjustBannerSize(EcsWorld& world, IServiceCalculateBanner& calculate,
                                 const IConfigFormattingField& elements)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()),
          _calculate(calculate),
          _elements(elements) {}

    void OnUpdate(float) override {
        const EcsEntity entity = _considering.First();
        if (!entity) return;
        const ViewElementField* screen =
            ExtensionsconfigFormattingField::GetElementById(_elements, KeyLayoutNodes::Screen);
        // Without a screen element the cap is so large that the clamp below has no practical upper
        // limit.
        const Vector2 bounds = screen ? screen->RectLayout().Size() : Vector2{1e9f, 1e9f};
        entity.Get<ComponentLayoutConsiderLayouts>().layouts.ForEach([&](const Handle<ILayoutField>& layout) {
            for (NodeLayoutFieldBanner* node : BannerNodes(*layout)) {
                const bool vertical = node->BannerAxis() == BannerAxis::Vertical;
                const Vector2 size = node->Transform().Size();
                // The calculator works from a width, so a vertical slot passes its height and
                // swaps the result back. A slot of 100 x 800 asks for width 800; if the answer is
                // 728 x 90, the banner becomes 90 x 728, and a screen 700 high then cuts it to 90
                // x 700.
                Vector2 banner =
                    _calculate.GetBannerSizeForWidthUi(vertical ? size.y : size.x, {node->Adaptive()});
                if (vertical) banner = {banner.y, banner.x};
                banner = {std::clamp(banner.x, 0.f, bounds.x), std::clamp(banner.y, 0.f, bounds.y)};
                if (auto* element = node->Object().GetComponent<LayoutElement>()) {
                    element->SetPreferredWidth(banner.x);
                    element->SetPreferredHeight(banner.y);
                }
                node->Transform().SetSizeDelta(banner);
            }
        });
    }

private:
    EcsFilter _considering;
    IServiceCalculateBanner& _calculate;
    const IConfigFormattingField& _elements;
};

// Turns the slot of the applied layout into `OptionsViewBanner` when a reformat is signalled. It
// sets options and shows nothing itself; the show comes from the display systems.
class SystemLayoutSetupBannerOptions final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemLayoutSetupBannerOptions(EcsWorld& world, IServiceViewBanner& serviceViewBanner,
                                   IProviderScreenDPI& screenDpi, IViewCamera& camera,
                                   const IConfigFormattingField& elements)
        : _applied(world.Filter().With<MarkerLayout, SignalLayoutReformat>()),
          _serviceViewBanner(serviceViewBanner),
          _screenDpi(screenDpi),
          _camera(camera),
          _elements(elements) {}

    void OnUpdate(float) override {
        if (const EcsEntity entity = _applied.First()) SetUpOptions(entity);
    }

private:
    void SetUpOptions(const EcsEntity& entity) {
        const Handle<ILayoutField> layout = entity.Get<MarkerLayout>().LayoutField;
        const ViewElementField* banner =
            ExtensionsconfigFormattingField::GetElementById(_elements, KeyLayoutNodes::Banner);
        const ViewElementField* screen =
            ExtensionsconfigFormattingField::GetElementById(_elements, KeyLayoutNodes::Screen);
        // A null layout handle gives an empty list and so ends in the same reset as a layout
        // without slots.
        const std::vector<NodeLayoutFieldBanner*> nodes =
            layout ? BannerNodes(*layout) : std::vector<NodeLayoutFieldBanner*>{};
        if (!banner || nodes.empty()) {
            // A layout without a slot has no banner.
            _serviceViewBanner.SetOptionsViewBanner({});
            return;
        }
        // The first slot decides the options, and `front` relies on the empty check above.
        const NodeLayoutFieldBanner& node = *nodes.front();
        const RectTransform& rect = banner->Transform();
        const bool vertical = node.BannerAxis() == BannerAxis::Vertical;
        BannerShowStyle side = node.bannerShowStyle;
        // Without a fixed side, the sign of the "banner" element's anchored position picks one: y
        // = 300 gives `TopCenter`, y = -300 gives `BottomCenter`. Zero counts as not positive, so
        // it falls to the bottom, or to the left for a vertical banner.
        if (!node.useBannerShowStyle) {
            if (vertical)
                side = rect.AnchoredPosition().x > 0 ? BannerShowStyle::CenterRight
                                                     : BannerShowStyle::CenterLeft;
            else
                side = rect.AnchoredPosition().y > 0 ? BannerShowStyle::TopCenter
                                                     : BannerShowStyle::BottomCenter;
        }
        // Size and world position come from the slot node, while the derived side and the custom
        // position come from the "banner" element, so moving one of the two changes just part of
        // the options.
        const Vector2 size = node.Transform().Size();
        OptionsViewBanner options{.sizeBannerDp = _screenDpi.UiToDp(size),
                                  .sizeBannerUi = size,
                                  .positionWorld = node.Transform().WorldPosition(),
                                  .showStyle = side,
                                  .bannerAxis = node.BannerAxis(),
                                  .colorBackground = node.ColorBannerWrap(),
                                  .adaptive = node.Adaptive()};
        if (node.UseCustomPosition() && screen) {
            // Corners: bottom left, top left, top right, bottom right.
            const Vector2 bannerTopLeft = _camera.WorldToScreenPoint(rect.WorldCorners()[1]);
            // The y offset runs down from the top of the screen element. With the banner's top
            // left at (40, 150) and the screen's top at y = 1920, the custom position is (40,
            // 1770, 0).
            const Vector2 screenTopRight = _camera.WorldToScreenPoint(screen->Transform().WorldCorners()[2]);
            options.SetUseCustomPosition({bannerTopLeft.x, screenTopRight.y - bannerTopLeft.y, 0});
        }
        _serviceViewBanner.SetOptionsViewBanner(options);
    }

    EcsFilter _applied;
    IServiceViewBanner& _serviceViewBanner;
    IProviderScreenDPI& _screenDpi;
    IViewCamera& _camera;
    const IConfigFormattingField& _elements;
};

// Leaves a request in the world rather than calling the strategy, so that `SystemGameBanner`
// applies its ads check first. With no world the request is dropped, and the action still returns
// true.
class ActionShowBanner final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_runnerWorld); }

private:
    Task<bool> Invoke() override {
        if (EcsWorld* world = _runnerWorld->World()) world->Publish<RequestShowBanner>();
        co_return true;
    }

    Dependency<IRunnerWorld> _runnerWorld;
};

// Goes straight to the strategy, so it needs no world. It leaves no mark that the banner is
// unwanted: a later request, layout or ads switch can bring it back through `ShowOrHide`.
class ActionHideBanner final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_strategy); }

private:
    Task<bool> Invoke() override {
        _strategy->HideBanner();
        co_return true;
    }

    Dependency<IStrategyDisplayBanner> _strategy;
};

JIGSAW_TYPE(ActionShowBanner);
JIGSAW_TYPE(ActionHideBanner);

}  // namespace

// The string keys stand apart from the member names: renaming a member leaves its key as it was,
// and changing a key breaks the match with data that uses the old one.
void NodeLayoutFieldBanner::Describe(Fields<NodeLayoutFieldBanner>& fields) {
    fields.Base<NodeLayoutField>();
    fields("bannerAxis", &NodeLayoutFieldBanner::bannerAxis);
    fields("colorBannerWrap", &NodeLayoutFieldBanner::colorBannerWrap);
    fields("adaptive", &NodeLayoutFieldBanner::adaptive);
    fields("useCustomPosition", &NodeLayoutFieldBanner::useCustomPosition);
    fields("useBannerShowStyle", &NodeLayoutFieldBanner::useBannerShowStyle);
    fields("bannerShowStyle", &NodeLayoutFieldBanner::bannerShowStyle);
}

JIGSAW_TYPE(NodeLayoutFieldBanner);

bool ConditionBannerScreenGame::IsSatisfied() const {
    // Only the rules that a wait cannot change: the delays after the install and the start pass by
    // themselves.
    return _placements.ShouldWaitPlacementToBeReady(KeyAdFormat::Banner, KeyAdPlacement::BannerScreenGame,
                                                    KeyAdFormat::Banner);
}

// Both systems look for `ComponentLayoutConsiderLayouts` and do nothing without it, so they belong
// in the step where the candidates exist.
void InstallerSystemsFormatBannerAdjustBeforeApply::InstallBindings(Container& container) {
    BindSystems<SystemLayoutAdjustBannerSpace, SystemLayoutAdjustBannerSize>(container);
}

// The system needs `MarkerLayout` and the reformat signal on the same entity, so it has to run
// after the layout is applied and while the signal is still there.
void InstallerSystemsFormatBannerAdjustAfterApply::InstallBindings(Container& container) {
    BindSystem<SystemLayoutSetupBannerOptions>(container);
}

void InstallerGamePuzzleAdCore::InstallBindings(Container& container) {
    BindSystem<InitializerAdCoreEvents>(container);
}

// The two split the work by `BannerActive`: the first shows a banner that is not active, the
// second repeats the show of one that is.
void InstallerGamePuzzleAdBanner::InstallBindings(Container& container) {
    BindSystems<SystemGameBanner, SystemGameBannerFollowLayout>(container);
}

}  // namespace jigsaw::inline features
