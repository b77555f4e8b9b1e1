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
    WindowBase& window = *item.instance;
    _items.push_back(std::move(item));
    TryAddTopWindow(window.preferences.layer, window);
    ++_windowsCountByLayer[window.preferences.layer.value];
}

WindowItem WindowStack::Remove(const WindowBase& window) {
    const auto found = std::ranges::find(_items, &window, InstanceOf);
    if (found == _items.end()) return {};
    WindowItem item = std::move(*found);
    _items.erase(found);

    const int layer = window.preferences.layer;
    if (const auto count = _windowsCountByLayer.find(layer); count != _windowsCountByLayer.end())
        --count->second;
    if (const auto top = _topWindowsByLayer.find(layer);
        top != _topWindowsByLayer.end() && top->second == &window) {
        _topWindowsByLayer.erase(top);
        OfferAllAsTops();
    }
    return item;
}

void WindowStack::TryAddTopWindow(int layer, WindowBase& instance) {
    const WindowBase* top = TopOf(layer);
    if (!top || instance.GetDepth() > top->GetDepth()) _topWindowsByLayer[layer] = &instance;
}

int WindowStack::GetCountByLayer(int layer) const {
    const auto count = _windowsCountByLayer.find(layer);
    return count == _windowsCountByLayer.end() ? 0 : count->second;
}

float WindowStack::GetNextDepth(int layer, const WindowSystemSettings& settings) {
    const WindowSystemSettings::Layer band = settings.GetLayerInfo(layer);
    const WindowBase* top = TopOf(layer);
    const auto steps = static_cast<float>(settings.windowsPerLayer);
    return top ? top->GetDepth() + (band.maxDepth - band.minDepth) / steps : band.minDepth;
}

float WindowStack::GetNextZDepth(int layer, const WindowSystemSettings& settings) {
    const WindowSystemSettings::Layer band = settings.GetLayerInfo(layer);
    const WindowBase* top = TopOf(layer);
    const auto steps = static_cast<float>(settings.windowsPerLayer);
    return top ? top->GetZDepth() + (band.maxZDepth - band.minZDepth) / steps : band.minZDepth;
}

int WindowStack::GetNextCanvasDepth(int layer, const WindowSystemSettings& settings) {
    const WindowBase* top = TopOf(layer);
    return top ? top->GetCanvasDepth() + settings.windowsPerLayer : layer * settings.windowsPerLayer;
}

WindowBase* WindowStack::TopOf(int layer) {
    const auto top = _topWindowsByLayer.find(layer);
    if (top == _topWindowsByLayer.end()) return nullptr;
    if (top->second) return top->second.Get();
    // A window destroyed without a hide leaves the place to those still open.
    _topWindowsByLayer.erase(top);
    OfferAllAsTops();
    const auto next = _topWindowsByLayer.find(layer);
    return next == _topWindowsByLayer.end() ? nullptr : next->second.Get();
}

void WindowStack::OfferAllAsTops() {
    for (const WindowItem& item : Items()) TryAddTopWindow(item.instance->preferences.layer, *item.instance);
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
