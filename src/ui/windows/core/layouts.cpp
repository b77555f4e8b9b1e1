#include "ui/windows/core/layouts.hpp"

#include <algorithm>

#include "engine/resources/window_system_resources.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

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
    fields("windowLayout", &LayoutItem::windowLayout).ShortForm();
    fields("node", &LayoutItem::node);
    fields("targets", &LayoutItem::targets);
    fields("layoutPreferences", &LayoutItem::layoutPreferences);
    fields("components", &LayoutItem::components);
}

const LayoutComponentItem* LayoutItem::FindEntry(int localTagId) const {
    const auto entry = std::ranges::find(components, localTagId, &LayoutComponentItem::localTag);
    return entry == components.end() ? nullptr : &*entry;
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
    if (_forcedIndex) return;
    _activeIndex = 0;
    for (int i = 0; i < std::ssize(items); ++i) {
        if (items[i].targets.IsValid(WindowSystem::GetTargetData())) _activeIndex = i;
    }
}

void Layouts::SetActive(int index) {
    _activeIndex = index;
    _forcedIndex = true;
}

const LayoutItem* Layouts::GetActive() const {
    return _activeIndex >= 0 && _activeIndex < std::ssize(items) ? &items[_activeIndex] : nullptr;
}

LayoutItem* Layouts::GetActive() {
    return const_cast<LayoutItem*>(std::as_const(*this).GetActive());
}

void Layouts::Unload(const WindowObject& owner) {
    if (WindowSystemResources* resources = WindowSystem::GetResources()) resources->DeleteAll(&owner);
    for (LayoutItem& item : items) item.Unload();
    _requestedIndexes.clear();
}

WindowComponent* Layouts::Search(const std::type_info& type, IsOfType isOfType, Algorithm algorithm) {
    using enum Algorithm;
    const LayoutItem* item = GetActive();
    const bool goesOn = algorithm == GetNextTypeAny || algorithm == GetNextTypeStrong;
    const bool isStrong = algorithm == GetNextTypeStrong || algorithm == GetFirstTypeStrong;

    // The last position that a next-of-type search of this type handed out.
    const auto requested = _requestedIndexes.find(type);
    const int last = goesOn && requested != _requestedIndexes.end() ? requested->second : -1;
    for (int i = last + 1; item && i < std::ssize(item->components); ++i) {
        WindowComponent* found = item->components[i].ComponentInstance.Get();
        if (!found || !(isStrong ? typeid(*found) == type : isOfType(*found))) continue;
        if (goesOn) _requestedIndexes[type] = i;
        return found;
    }
    return nullptr;
}

WindowLayout* ILayoutedWindowObject::WindowLayoutInstance() const {
    const LayoutItem* item = GetLayouts().GetActive();
    return item ? item->windowLayoutInstance.Get() : nullptr;
}

void ILayoutedWindowObject::SetWindowLayoutInstance(WindowLayout* instance) {
    if (LayoutItem* item = GetLayouts().GetActive()) item->windowLayoutInstance = instance;
}

WindowLayoutElement* ILayoutedWindowObject::GetLayoutElement(int localTagId) {
    const LayoutItem* item = GetLayouts().GetActive();
    const LayoutComponentItem* entry = item ? item->FindEntry(localTagId) : nullptr;
    return entry ? entry->element.Get() : nullptr;
}

WindowComponent* ILayoutedWindowObject::ComponentByLocalTag(int localTagId) {
    const LayoutItem* item = GetLayouts().GetActive();
    const LayoutComponentItem* entry = item ? item->FindEntry(localTagId) : nullptr;
    return entry ? entry->ComponentInstance.Get() : nullptr;
}

}  // namespace jigsaw::inline ui
