/*
 * Collapses the stories row onto a target element while the feed scrolls. A scroll position
 * becomes an aspect, 1 for the row at full height and 0 for the row collapsed, and from it three
 * pure functions and Place derive the fading, the spacing, the place and the height.
 * ModuleStoriesFeedAnimation looks up its targets at init, listens to the feed from show to hide,
 * and passes the aspect to the fading modules around the row and in its visible items. If the
 * targets were not found, it stays idle.
 */
#include "features/content/stories/stories_feed_collapse.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/button_component.hpp"
#include "ui/widgets/scroll/component_scroll.hpp"
#include "ui/widgets/scroll/scroll_modules.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {

// For a slot 200 high, an inset of 0 gives 1, -50 gives 0.75, and -200 or less gives 0. There is
// no upper limit: an inset of 50 gives 1.25, so callers must cope with values above 1. A slot
// without height gives 0, which also avoids dividing by it.
float StoriesFeedAspect(float slotHeight, float insetStart) {
    if (slotHeight <= 0 || slotHeight + insetStart < 0) return 0;
    return (slotHeight + insetStart) / slotHeight;
}

// Blends from maxSpacing at aspect 1 to the collapsed spacing at 0. With maxSpacing 20, a
// collapsed spacing of -80 and aspect 0.5, the result is 20 + 0.5 * (-100) = -30. A negative
// spacing makes the items overlap.
float StoriesFeedSpacing(float aspect, int count, float itemSize, float minSpacingBase, float maxSpacing,
                         int initialCount) {
    float collapsed = minSpacingBase;
    if (count > initialCount) {
        // Squeezes a longer row into the length that initialCount items take up at minSpacingBase.
        // With items of 100, a base of -60 and an initial count of 3, that length is 300 - 120 =
        // 180; 5 items then need (180 - 500) / 4 = -80. A single item has no gaps, and the check
        // for it avoids dividing by zero.
        collapsed =
            count < 2 ? 0
                      : (minSpacingBase * static_cast<float>(initialCount - 1) +
                         itemSize * static_cast<float>(initialCount) - itemSize * static_cast<float>(count)) /
                            static_cast<float>(count - 1);
    }
    // An aspect above 1 is held at t = 0, so the items do not spread beyond maxSpacing.
    const float t = std::clamp(1 - aspect, 0.0F, 1.0F);
    return maxSpacing + t * (collapsed - maxSpacing);
}

// Stays 0 up to the threshold, then rises to 1 along a smooth curve. With fadeIn the alpha grows
// as the row collapses, otherwise as it opens. For threshold 0.5, aspect 0.75 and no fadeIn, x is
// 0.5 and the alpha 0.5.
float StoriesFeedAlpha(float aspect, float thresholdAspect, bool fadeIn) {
    const float value = fadeIn ? 1 - aspect : aspect;
    // A threshold of 1 would make the divisor below zero, so the fade turns into a plain switch at
    // 1.
    if (thresholdAspect >= 1) return value >= 1 ? 1 : 0;
    const float x = std::clamp((value - thresholdAspect) / (1 - thresholdAspect), 0.0F, 1.0F);
    return x * x * (3 - 2 * x);
}

namespace {

/// Fades one group by the row's aspect.
class ModuleStoriesAnimationAlpha final : public WindowComponentModule, public IModuleAnimationStoriesFeed {
public:
    static void Describe(Fields<ModuleStoriesAnimationAlpha>& fields) {
        using Module = ModuleStoriesAnimationAlpha;
        fields("canvasGroup", &Module::_canvasGroup).Required();
        fields("thresholdAspect", &Module::_thresholdAspect);
        fields("fadeIn", &Module::_fadeIn);
    }

    void OnSetAspect(float aspect) override {
        if (_canvasGroup) _canvasGroup->alpha = StoriesFeedAlpha(aspect, _thresholdAspect, _fadeIn);
    }

private:
    Handle<CanvasGroup> _canvasGroup;
    // With the defaults the group is opaque at aspect 1, transparent at 0, and fades over the
    // whole range.
    float _thresholdAspect = 0;
    bool _fadeIn = false;
};

/// On the row's scroll: follows the feed's scroll position with the row's place, height and spacing, and
/// hands the aspect to the modules that fade.
class ModuleStoriesFeedAnimation final : public ModuleComponentScroll {
public:
    static void Describe(Fields<ModuleStoriesFeedAnimation>& fields) {
        using Module = ModuleStoriesFeedAnimation;
        fields.Base<ModuleComponentScroll>();
        fields("minSpacingBase", &Module::_minSpacingBase);
        fields("maxSpacing", &Module::_maxSpacing);
        fields("initialCount", &Module::_initialCount);
        fields("componentScrollToCalcId", &Module::_componentScrollToCalcId).Required();
        fields("elementToPositionFromId", &Module::_elementToPositionFromId).Required();
        fields("buttonComponentCollapsed", &Module::_buttonComponentCollapsed).Required();
    }

    void OnInit() override {
        _buttonComponentCollapsed->ShowHide(false, {.data = {.immediately = true}}).Forget();
        _buttonComponentCollapsed->AddCallback(
            Callback<>{this, &ModuleStoriesFeedAnimation::OnButtonCollapsed});
        // A search that fails halfway may have set some targets already. Forget clears them, so
        // HasTargets is false and the later callbacks do nothing.
        if (!Guarded([this] { FindTargets(); })) Forget();
    }

    void OnDeInit() override {
        if (_buttonComponentCollapsed)
            _buttonComponentCollapsed->RemoveCallback(
                Callback<>{this, &ModuleStoriesFeedAnimation::OnButtonCollapsed});
        // Must come before Forget, which drops the feed handle that Unsubscribe needs to remove
        // the callback.
        Unsubscribe();
        Forget();
    }

    // New items change the count that the spacing depends on and may bring views that have not had
    // the aspect yet, so the feed's current position is applied again without waiting for a
    // scroll.
    void OnSetItems() override {
        if (!HasTargets()) return;
        if (const std::optional<StateLoadScroll> state = _feed->TryGetScrollState())
            OnScrollPosition({.insetStart = state->InsetStart});
    }

    void OnShowBegin() override {
        // The flag keeps a repeated show from adding the callback twice.
        if (!HasTargets() || _subscribed) return;
        _feed->GetViewScroll().AddCallbackScrollPosition(
            {this, &ModuleStoriesFeedAnimation::OnScrollPosition});
        _subscribed = true;
    }

    void OnHideEnd() override { Unsubscribe(); }

private:
    bool HasTargets() const { return _feed && _target && _slot && componentScroll; }

    void FindTargets() {
        WindowObject* layouted = windowComponent->rootObject.Get();
        if (layouted) layouted = ExtensionsWindowObject::FindComponentParent<ComponentViewWidget>(*layouted);
        if (!layouted) throw std::runtime_error("The stories row lies in no widget that lays it out");
        const std::string& feedId = _componentScrollToCalcId.value;
        const std::string& targetId = _elementToPositionFromId.value;
        _feed = ExtensionsWindowObject::FindComponent<ComponentScroll>(
            *layouted, [&feedId](const ComponentScroll& scroll) { return scroll.GetTag() == feedId; });
        if (!_feed) throw std::runtime_error("No feed scroll " + feedId + " for the stories row");
        _target = ExtensionsWindowObject::FindComponent<WindowComponent>(
            *layouted, [&targetId](const WindowComponent& element) { return element.GetTag() == targetId; });
        if (!_target)
            throw std::runtime_error("No element " + targetId + " for the stories row to collapse onto");
        // Emptied first, so that a second search would not leave old pointers in the list.
        _modules.clear();
        extensions::ExtensionsWindowObject::FindModules(*layouted, _modules);
        std::erase_if(_modules, [this](IModuleAnimationStoriesFeed* module) { return IsItemModule(module); });
        _slot = windowComponent->Transform().Parent();
        if (!_slot) throw std::runtime_error("The stories row has no slot");
    }

    /// The items' modules are reached through the views in sight, since the views are recycled.
    bool IsItemModule(IModuleAnimationStoriesFeed* module) const {
        const auto* owner = dynamic_cast<WindowComponentModule*>(module);
        // Modules on the row's own component stay in the list; only those on objects below it are
        // taken out, and ApplyToViews serves them instead.
        return owner && owner->windowComponent && owner->windowComponent.Get() != windowComponent.Get() &&
               IsWithinRow(*owner->windowComponent);
    }
    bool IsWithinRow(const WindowObject& object) const {
        for (const WindowObject* at = &object; at; at = at->rootObject.Get()) {
            if (at == windowComponent.Get()) return true;
        }
        return false;
    }

    // Leaves _subscribed and _aspect as they are, so it does not replace Unsubscribe.
    void Forget() {
        _feed = {};
        _target = {};
        _slot = nullptr;
        _modules.clear();
    }

    void Unsubscribe() {
        if (!_subscribed) return;
        if (_feed)
            _feed->GetViewScroll().RemoveCallbackScrollPosition(
                {this, &ModuleStoriesFeedAnimation::OnScrollPosition});
        _subscribed = false;
    }

    void OnButtonCollapsed() {
        if (_feed) _feed->GetViewScroll().ScrollToIndexSmooth(0);
    }

    void OnScrollPosition(const EventScrollPosition& position) {
        if (!HasTargets() || _feed->Items().empty()) return;
        const float slotHeight = _slot->Height();
        // StoriesFeedAspect gives 0 for a slot without height, which would pass for a collapsed
        // row and show the button, so the event is dropped.
        if (slotHeight <= 0) return;
        // Set before the calls below, since Place and ApplyToViews read _aspect without checking
        // that it has a value.
        _aspect = StoriesFeedAspect(slotHeight, static_cast<float>(position.insetStart));
        _buttonComponentCollapsed->ShowHide(*_aspect <= 0).Forget();
        Place(slotHeight);
        for (IModuleAnimationStoriesFeed* module : _modules) module->OnSetAspect(*_aspect);
        ApplyToViews();
    }

    void ApplyToViews() const {
        for (ComponentViewWidget* view : componentScroll->GetViewScroll().GetViews()) {
            for (IModuleAnimationStoriesFeed* module : view->GetModules<IModuleAnimationStoriesFeed>())
                module->OnSetAspect(*_aspect);
        }
    }

    void Place(float slotHeight) {
        RectTransform& row = windowComponent->Transform();
        const Vector2 slot = _slot->WorldPosition();
        const Vector2 target = _target->Transform().WorldPosition();
        // Only y moves. With the slot at 800, the target at 900 and aspect 0.25, the row lies at
        // 800 + 0.75 * 100 = 875. It is reckoned from the slot and not from the row's last place,
        // so repeated events do not add up.
        row.SetWorldPosition({slot.x, slot.y + (1 - *_aspect) * (target.y - slot.y)});

        const float targetHeight = _target->Transform().Height();
        // With a slot of 200 and a target of 80, aspect 0.75 gives 150, 0.25 gives 80 and 1.25
        // gives 200. The min and max keep the bounds in order for std::clamp even when the target
        // is the taller one.
        row.SetSize(Axis::Vertical, std::clamp(slotHeight * *_aspect, std::min(slotHeight, targetHeight),
                                               std::max(slotHeight, targetHeight)));
        IViewScroll& view = componentScroll->GetViewScroll();
        const float itemSize = view.GetContent().Height();
        // Content without height yields no item size to work with, so the elements and their
        // spacing keep their last values.
        if (itemSize <= 0) return;
        view.SetSizeElements(itemSize);
        view.SetContentSpacing(StoriesFeedSpacing(*_aspect, static_cast<int>(componentScroll->Items().size()),
                                                  itemSize, _minSpacingBase, _maxSpacing, _initialCount));
    }

    float _minSpacingBase = 0;
    float _maxSpacing = 0;
    int _initialCount = 0;
    ValueTextDropdown _componentScrollToCalcId;
    ValueTextDropdown _elementToPositionFromId;
    Handle<ButtonComponent> _buttonComponentCollapsed;

    Handle<ComponentScroll> _feed;
    Handle<WindowComponent> _target;
    /// The row's place in the layout, which stays put while the row moves.
    RectTransform* _slot = nullptr;
    std::vector<IModuleAnimationStoriesFeed*> _modules;
    std::optional<float> _aspect;
    bool _subscribed = false;
};

}  // namespace

JIGSAW_TYPE(ModuleStoriesAnimationAlpha);
JIGSAW_TYPE(ModuleStoriesFeedAnimation);

}  // namespace jigsaw::inline features
