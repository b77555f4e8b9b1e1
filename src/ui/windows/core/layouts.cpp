/*
 * Decides which of a window's layout items is active and looks up the elements and components
 * linked to its entries. The choice depends on the device unless an index was forced, and the
 * calls on the owner go through the active item, so their answers change with it. Loading fills
 * the handles and unloading empties them while the written entries stay, which is why an entry can
 * be found and still give a null element.
 */
#include "ui/windows/core/layouts.hpp"

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>

#include "engine/resources/window_system_resources.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

// Counts up from 1, so 0 is never given out: it marks a local tag as not written. With the tags 1,
// 2 and 4 the result is 3; without entries it is 1.
int FirstFree(const std::vector<LayoutComponentItem>& entries, int LayoutComponentItem::* tag) {
    int free = 1;
    while (std::ranges::count(entries, free, tag) > 0) ++free;
    return free;
}

}  // namespace

void LayoutComponentItem::Describe(Fields<LayoutComponentItem>& fields) {
    fields.Positional();
    fields("tag", &LayoutComponentItem::tag).Required();
    fields("component", &LayoutComponentItem::component);
    fields("localTag", &LayoutComponentItem::localTag);
    fields("windowLayout", &LayoutComponentItem::windowLayout);
}

void LayoutItem::Describe(Fields<LayoutItem>& fields) {
    fields("targets", &LayoutItem::targets);
    fields("windowLayout", &LayoutItem::windowLayout).ShortForm();
    fields("layoutPreferences", &LayoutItem::layoutPreferences);
    fields("components", &LayoutItem::components);
    fields("localTag", &LayoutItem::localTag);
    fields("loadingCount", &LayoutItem::loadingCount);
}

// Mixes the same five members that `operator==` compares, so that equal entries hash alike; a
// change to one needs the other. Linking a component can change the hash, so an entry must not be
// a hash key across a load.
std::size_t LayoutComponentItem::GetHashCode() const {
    std::size_t hash = std::hash<std::string>()(windowLayout.address);
    hash = hash * 397 ^ static_cast<std::size_t>(tag);
    hash = hash * 397 ^ static_cast<std::size_t>(localTag);
    hash = hash * 397 ^ component.GetHashCode();
    return hash * 397 ^ std::hash<const void*>()(ComponentInstance.Get());
}

const LayoutComponentItem* LayoutItem::FindEntry(int localTagId) const {
    const auto entry = std::ranges::find(components, localTagId, &LayoutComponentItem::localTag);
    return entry == components.end() ? nullptr : &*entry;
}

WindowLayoutElement* LayoutItem::GetLayoutElement(int localTagId) const {
    const LayoutComponentItem* entry = FindEntry(localTagId);
    // Null has two causes here: no entry has the local tag, or its element is not linked at
    // present.
    return entry ? entry->element.Get() : nullptr;
}

LayoutComponentItem* LayoutItem::GetLayoutComponentItemByTagId(int tag,
                                                               const Template<WindowLayout>& windowLayout) {
    for (LayoutComponentItem& entry : components) {
        if (entry.windowLayout == windowLayout && entry.tag == tag) return &entry;
    }
    return nullptr;
}

int LayoutItem::GetNextTagId() const {
    return FirstFree(components, &LayoutComponentItem::tag);
}

int LayoutItem::GetNextLocalTagId() const {
    return FirstFree(components, &LayoutComponentItem::localTag);
}

void LayoutItem::Unload() {
    windowLayoutInstance = nullptr;
    for (LayoutComponentItem& entry : components) {
        entry.element = nullptr;
        entry.ComponentInstance = nullptr;
    }
}

void Layouts::Describe(Fields<Layouts>& fields) {
    fields("items", &Layouts::items).ShortForm();
}

void Layouts::SetActive() {
    // A forced index survives later loads, which call this again each time.
    if (forcedIndex) return;
    activeIndex = 0;
    for (int i = 0; i < std::ssize(items); ++i) {
        // There is no break, so a later fit replaces an earlier one: if items 1 and 2 both fit, 2
        // is taken. This is the opposite of the preference overrides, where the first wins.
        if (items[i].targets.IsValid(WindowSystem::GetTargetData())) activeIndex = i;
    }
}

void Layouts::SetActive(int index) {
    activeIndex = index;
    forcedIndex = true;
}

const LayoutItem* Layouts::GetActive() const {
    // The index starts at 0 even when there are no items, and a forced one is stored unchecked, so
    // the range is tested here.
    return activeIndex >= 0 && activeIndex < std::ssize(items) ? &items[activeIndex] : nullptr;
}

LayoutItem* Layouts::GetActive() {
    return const_cast<LayoutItem*>(std::as_const(*this).GetActive());
}

void LayoutItem::Unload(const WindowObject& windowInstance) {
    if (WindowSystemResources* resources = WindowSystem::GetResources())
        resources->DeleteAll(&windowInstance);
}

void Layouts::Unload() {
    for (LayoutItem& item : std::views::reverse(items)) item.Unload();
}

void Layouts::Unload(const WindowObject& owner) {
    LayoutItem::Unload(owner);
    Unload();
}

WindowLayout* ILayoutedWindowObject::WindowLayoutInstance() const {
    const LayoutItem* item = GetLayouts().GetActive();
    return item ? item->windowLayoutInstance.Get() : nullptr;
}

void ILayoutedWindowObject::SetWindowLayoutInstance(WindowLayout* instance) {
    // Without an active item the instance is silently dropped.
    if (LayoutItem* item = GetLayouts().GetActive()) item->windowLayoutInstance = instance;
}

WindowLayoutElement* ILayoutedWindowObject::GetLayoutElement(int localTagId) {
    const LayoutItem* item = GetLayouts().GetActive();
    return item ? item->GetLayoutElement(localTagId) : nullptr;
}

}  // namespace jigsaw::inline ui
