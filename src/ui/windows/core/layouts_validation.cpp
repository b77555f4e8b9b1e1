// Derives, when a template loads, what its layout items leave out.
#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <set>
#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/core/log.hpp"
#include "ui/windows/core/layouts.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"

namespace jigsaw::inline ui {
namespace {

/// Gives an item exactly one entry for each element that takes a component.
class EntryCheck {
public:
    explicit EntryCheck(LayoutItem& item) : _item(item) {}

    void Run() {
        // This has to come before the walk, which finds entries by template and tag: an entry
        // still without a template would not match its element, and a second one would be added
        // for it.
        for (LayoutComponentItem& entry : _item.components) {
            if (!entry.windowLayout) _dirty.Set(entry.windowLayout, _item.windowLayout);
        }
        ValidateLayout(_item.windowLayout.Get(), _item.windowLayout);
        // An element hidden in the screen takes no component.
        const auto isHidden = [this](const LayoutComponentItem& entry) {
            // The same layout and tag can be met both hidden and shown; being shown once is enough
            // to keep the entry.
            return _hidden.contains({entry.windowLayout.address, entry.tag}) &&
                   !_elements.contains({entry.windowLayout.address, entry.tag});
        };
        // Hidden entries must go before the next loop, which would otherwise throw for them, and
        // before local tags are given out, so that they occupy none.
        if (std::erase_if(_item.components, isHidden) > 0) _dirty.isDirty = true;
        for (LayoutComponentItem& entry : _item.components) {
            if (!_elements.contains({entry.windowLayout.address, entry.tag}))
                throw std::invalid_argument(
                    fmt::format("the layout has no element with the tag {}", entry.tag));
        }
        AssignLocalTags();
        _dirty.Apply();
    }

private:
    void ValidateLayout(const WindowLayout& layout, const Template<WindowLayout>& source) {
        // Marked before its elements are visited, so that nesting ends: if A holds B and B names A
        // again, the second A is only warned about and not entered.
        _used.insert(source.address);
        for (std::size_t index = 0; index < layout.layoutElements.size(); ++index) {
            const Handle<WindowLayoutElement>& element = layout.layoutElements[index];
            if (!element) {
                Log::Error(fmt::format("Layout Element is null at index {} on window layout {}", index,
                                       ExtensionsRectLayout::GetScenePath(layout.Object())));
                continue;
            }
            if (element->hideInScreen) {
                _hidden.emplace(source.address, element->tagId);
                // Skipping here also leaves out whatever inner layout the hidden element names.
                continue;
            }
            _elements.emplace(source.address, element->tagId);
            EntryFor(source, element->tagId);

            const Template<WindowLayout>& inner = element->innerLayout;
            if (!inner) continue;
            if (_used.contains(inner.address)) {
                Log::Warning(fmt::format(
                    "Ignoring inner layout `{}` because of a cycle. Remove innerLayout reference from {}",
                    inner.address, ExtensionsRectLayout::GetScenePath(element->Object())));
            } else {
                ValidateLayout(inner.Get(), inner);
            }
        }
    }

    LayoutComponentItem& EntryFor(const Template<WindowLayout>& source, int tag) {
        if (LayoutComponentItem* entry = _item.GetLayoutComponentItemByTagId(tag, source)) return *entry;
        // Adding can move the whole vector, so references to entries taken earlier, including one
        // returned from here, do not outlast the next addition.
        return _item.components.emplace_back(LayoutComponentItem{.tag = tag, .windowLayout = source});
    }

    /// An entry written without a local tag takes its element's, as an added one does. Then, from the last
    /// entry to the first, one whose local tag another entry shares takes the next free one: the first of
    /// equal local tags keeps it.
    void AssignLocalTags() {
        // For example, the tags 1, 2 and 1 (the last from an inner layout) with the local tags 2,
        // 0 and 0 first become 2, 2 and 1. Going backwards, 1 is unique and stays, the middle
        // entry shares 2 and takes 3, and the first then keeps 2: the result is 2, 3 and 1.
        std::vector<LayoutComponentItem>& entries = _item.components;
        for (LayoutComponentItem& entry : entries) {
            if (entry.localTag == 0) _dirty.Set(entry.localTag, entry.tag);
        }
        for (LayoutComponentItem& entry : std::views::reverse(entries)) {
            // The count includes the entry itself, hence more than 1. A local tag can still be 0
            // here if the element's tag is 0.
            if (entry.localTag == 0 ||
                std::ranges::count(entries, entry.localTag, &LayoutComponentItem::localTag) > 1)
                _dirty.Set(entry.localTag, _item.GetNextLocalTagId());
        }
    }

    LayoutItem& _item;
    DirtyHelper _dirty;
    std::set<std::string> _used;
    // Keyed by template address and tag together, since an inner layout may use the same tags as
    // the outer one.
    std::set<std::pair<std::string, int>> _elements;
    std::set<std::pair<std::string, int>> _hidden;
};

}  // namespace

void Layouts::Validate(WindowObject& owner) {
    // Only the owner's direct sub-objects are looked at, and before any item is changed.
    for (const Handle<WindowObject>& child : owner.subObjects) {
        if (child.As<WindowLayout>())
            throw std::invalid_argument(fmt::format(
                "{} is a layout written within its owner: name it as a template in an item's windowLayout",
                ExtensionsRectLayout::GetScenePath(child->Object())));
    }
    for (LayoutItem& item : items) {
        DirtyHelper dirty(&owner);
        item.Validate(dirty);
        dirty.Apply();
        // An item without a template keeps its entries as written, because there are no elements
        // to check them against.
        if (item.windowLayout) EntryCheck(item).Run();
    }
}

}  // namespace jigsaw::inline ui
