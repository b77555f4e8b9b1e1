#include "ui/windows/core/window_stack.hpp"

#include <algorithm>

#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_settings.hpp"

namespace jigsaw::inline ui {
namespace {

const WindowBase* InstanceOf(const WindowItem& item) {
    return item.instance.Get();
}

}  // namespace

const std::vector<WindowItem>& WindowStack::Items() const {
    std::erase_if(_items, [](const WindowItem& item) { return !item.instance; });
    return _items;
}

bool WindowStack::Contains(const WindowBase& window) const {
    return std::ranges::count(_items, &window, InstanceOf) > 0;
}

void WindowStack::Add(WindowItem item) {
    _items.push_back(std::move(item));
}

WindowItem WindowStack::Remove(const WindowBase& window) {
    const auto found = std::ranges::find(_items, &window, InstanceOf);
    if (found == _items.end()) return {};
    WindowItem item = std::move(*found);
    _items.erase(found);
    return item;
}

int WindowStack::GetCountByLayer(int layer) const {
    const auto layerOf = [](const WindowItem& item) { return item.instance->preferences.layer; };
    return static_cast<int>(std::ranges::count(Items(), layer, layerOf));
}

WindowStack::Depth WindowStack::GetNextDepth(int layer, const WindowSystemSettings& settings) const {
    const WindowSystemSettings::Layer band = settings.GetLayerInfo(layer);
    const WindowBase* top =
        Deepest([layer](WindowBase& window) { return window.preferences.layer == layer; });
    if (!top) return {band.minDepth, band.minZDepth, layer * settings.windowsPerLayer};

    const auto steps = static_cast<float>(settings.windowsPerLayer);
    return {top->GetDepth() + (band.maxDepth - band.minDepth) / steps,
            top->GetZDepth() + (band.maxZDepth - band.minZDepth) / steps,
            top->GetCanvasDepth() + settings.windowsPerLayer};
}

WindowBase* WindowStack::Deepest(const WindowPredicate& predicate) const {
    WindowBase* top = nullptr;
    for (const WindowItem& item : Items()) {
        WindowBase& window = *item.instance;
        if (predicate(window) && (!top || window.GetDepth() > top->GetDepth())) top = &window;
    }
    return top;
}

WindowBase* WindowStack::GetTopInstanceForFocus(const WindowPredicate& predicate) const {
    return Deepest([&predicate](WindowBase& window) {
        return window.preferences.takeFocus && window.GetState() <= ObjectState::Shown &&
               (!predicate || predicate(window));
    });
}

WindowBase* WindowStack::TopForFocusBesides(const WindowBase& window) const {
    return GetTopInstanceForFocus([&window](const WindowBase& other) { return &other != &window; });
}

void WindowStack::SendFocusOnShowBegin(WindowBase& window) const {
    if (!window.preferences.takeFocus) return;
    WindowBase* top = GetTopInstanceForFocus();
    if (!top) return window.DoFocusTookInternal();

    if (WindowBase* previous = TopForFocusBesides(window)) previous->DoFocusLostInternal();
    top->DoFocusTookInternal();
    if (top != &window) window.DoFocusLostInternal();
}

void WindowStack::SendFocusOnHideBegin(WindowBase& window) const {
    if (!window.preferences.takeFocus) return;
    WindowBase* top = TopForFocusBesides(window);
    window.DoFocusLostInternal();
    if (top) top->DoFocusTookInternal();
}

void WindowStack::SetCovered(const WindowBase& window, bool covered) const {
    std::vector<WindowBase*> beneath;
    for (const WindowItem& item : Items()) {
        if (item.instance->GetDepth() < window.GetDepth()) beneath.push_back(item.instance.Get());
    }
    std::ranges::stable_sort(beneath, std::greater(), &WindowBase::GetDepth);
    for (WindowBase* other : beneath) {
        covered ? other->TurnOffRender() : other->TurnOnRender();
        if (other->preferences.fullCoverage) break;
    }
}

}  // namespace jigsaw::inline ui
