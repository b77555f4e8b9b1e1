#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/layouts.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// One load of an item. It does only what is missing, so a window from a pool is merely linked anew.
class LayoutLoad final : public Owner {
public:
    LayoutLoad(InitialParameters parameters, WindowObject& owner, LayoutItem& item)
        : _parameters(parameters),
          _owner(owner),
          _layouted(dynamic_cast<ILayoutedWindowObject&>(owner)),
          _item(item) {}

    Task<> Run() { return InitLayoutInstance(_owner, _item.windowLayout, false); }

private:
    /// A fresh copy is injected by the container of the object that owns the layouts, when that has one of
    /// its own, as are the objects that its template writes; one from a pool was injected when it was made.
    WindowLayout& Spawn(const Template<WindowLayout>& source, WindowObject& root) const {
        const WindowLayout& original = source.Get();
        WindowSystemPools& pools = RequirePools();
        if (original.createPool) pools.CreatePool(original);
        bool fromPool = false;
        WindowLayout& layout = pools.Spawn(original, &root.Object(), &fromPool);
        if (auto* context = _owner.Object().GetComponent<DiContext>(); context && !fromPool)
            InjectTree(context->GetContainer(), layout.Object());
        return layout;
    }

    /// `root` is the owner or an element, and holds the layout as its `ILayoutInstance`.
    Task<> InitLayoutInstance(WindowObject& root, Template<WindowLayout> source, bool isInner) {
        auto& holder = dynamic_cast<ILayoutInstance&>(root);
        const Handle<WindowLayout> instance = holder.WindowLayoutInstance() ? holder.WindowLayoutInstance()
                                              : source                      ? &Spawn(source, root)
                                                                            : nullptr;
        if (!instance) co_return;
        WindowLayout& layout = *instance;
        layout.isRootLayout = !isInner;
        if (isInner && layout.canvasScaler) layout.canvasScaler->SetEnabled(false);
        // Only the elements that receive a component, and what lies within them, belong to the layouted
        // object; they are set up for it as their components are placed.
        layout.Setup(&_owner, nullptr);
        layout.SetCanvasOrder(dynamic_cast<ICanvasWindowObject&>(_owner).GetCanvasDepth());
        root.RegisterSubObject(layout);

        co_await layout.DoInit();
        holder.SetWindowLayoutInstance(&layout);
        // The canvases within a top layout are drawn above their window's, which is the layout's only now.
        if (!isInner) layout.Setup(&_owner, nullptr);
        _item.ApplyLayoutPreferences(_item.layoutPreferences.get());
        layout.SetTransformFullRect();
        _used.insert(source.address);

        const std::vector<LayoutComponentItem*> entries = LinkEntries(layout, source);

        std::vector<Task<>> loads;
        for (LayoutComponentItem* entry : entries)
            loads.push_back(LoadAndSetupLayoutComponent(layout, entry));
        co_await WhenAll(std::exchange(loads, {}));

        for (const LayoutComponentItem* entry : entries) loads.push_back(LoadInnerLayout(*entry->element));
        co_await WhenAll(std::move(loads));
    }

    std::vector<LayoutComponentItem*> LinkEntries(WindowLayout& layout,
                                                  const Template<WindowLayout>& source) {
        std::vector<LayoutComponentItem*> entries;
        for (LayoutComponentItem& entry : _item.components) {
            if (entry.windowLayout != source) continue;
            entry.element = layout.GetLayoutElementByTagId(entry.tag);
            if (!entry.element)
                throw std::runtime_error(fmt::format("{} has no element with the tag {}",
                                                     ExtensionsRectLayout::GetScenePath(layout.Object()),
                                                     entry.tag));
            entries.push_back(&entry);
        }
        return entries;
    }

    Task<> LoadAndSetupLayoutComponent(WindowLayout& layout, LayoutComponentItem* entry) {
        WindowLayoutElement& element = *entry->element;
        element.Setup(&_owner, &_layouted);
        // A component placed under the tag already is this entry's or another's, and is not loaded again. A
        // layout back from its pool keeps what was placed in it, while its entries were emptied: the entry
        // that placed the component takes it back, so that it is found by its local tag.
        if (WindowComponent* placed = layout.GetLoadedComponent(entry->tag)) {
            if (!entry->ComponentInstance && PlacesItsElement(*entry)) Link(*entry, *placed);
            co_return;
        }
        if (entry->component.IsEmpty()) co_return;
        // The entry learns of its component only once that is loaded: one that failed on its way is no
        // entry's, and the next load spawns a fresh one.
        const Handle<WindowComponent> instance =
            co_await LayoutItem::LoadLayoutComponent(_parameters, element, entry->component);
        if (!instance)
            throw std::runtime_error(fmt::format("There is no window component at {}, for {}",
                                                 entry->component.GetAddress(),
                                                 ExtensionsRectLayout::GetScenePath(element.Object())));
        Link(*entry, *instance);
        if (entry->element->applyTagAsPrefix) ApplyElementPrefix(*entry->element, *instance);
        layout.SetLoadedComponent(entry->tag, *instance);
    }

    /// Whether the entry is the first to name a component for its element, which is the one placed there.
    bool PlacesItsElement(const LayoutComponentItem& entry) const {
        for (const LayoutComponentItem& each : _item.components) {
            if (each.windowLayout == entry.windowLayout && each.tag == entry.tag && !each.component.IsEmpty())
                return &each == &entry;
        }
        return false;
    }

    void Link(LayoutComponentItem& entry, WindowComponent& instance) const {
        instance.layoutedObject = &_layouted;
        entry.ComponentInstance = &instance;
        entry.element->layoutedObject = &_layouted;
    }

    static void ApplyElementPrefix(WindowLayoutElement& element, WindowComponent& instance) {
        // Not its present tag, which it may have given up in an earlier life.
        const std::string prefix =
            element.GetTag().empty() ? element.componentTagGeneric.value : element.GetTag();
        LayoutItem::ApplyPrefix(instance, prefix);
        if (element.applyTagOnlyToComponent) element.SetTag("");
    }

    Task<> LoadInnerLayout(WindowLayoutElement& element) {
        if (!element.innerLayout) return {};
        if (_used.contains(element.innerLayout.address)) {
            Log::Warning("Ignoring inner layout because of a cycle");
            return {};
        }
        return InitLayoutInstance(element, element.innerLayout, true);
    }

    InitialParameters _parameters;
    WindowObject& _owner;
    ILayoutedWindowObject& _layouted;
    LayoutItem& _item;
    std::set<std::string> _used;
};

}  // namespace

Task<Handle<WindowComponent>> LayoutItem::LoadLayoutComponent(InitialParameters initialParameters,
                                                              WindowLayoutElement& layoutElement,
                                                              Resource componentSource) {
    WindowSystemResources* resources = WindowSystem::GetResources();
    if (!resources) co_return nullptr;
    const auto original = resources->Load<WindowComponent>(&layoutElement, componentSource);
    if (!original) co_return nullptr;
    const Handle<WindowComponent> instance = &layoutElement.SpawnObjectSync(*original, false);
    instance->SetParentLayoutElement(layoutElement);
    co_await instance->DoInit();
    co_await instance->DoLoadScreenAsync(initialParameters);
    co_return instance;
}

namespace {

Task<> Load(InitialParameters parameters, WindowObject& owner, LayoutItem* item) {
    LayoutLoad load(parameters, owner, *item);
    co_await load.Run();
}

void Despawn(LayoutItem& item, WindowObject& owner) {
    const Handle<WindowLayout> layout = item.windowLayoutInstance;
    item.Unload();
    if (!layout) return;
    owner.RemoveSubObject(*layout);
    layout->PushToPool();
}

}  // namespace

void LayoutItem::ApplyLayoutPreferences(const ContainerWindowLayoutPreferences* container) const {
    CanvasScaler* scaler = windowLayoutInstance ? windowLayoutInstance->canvasScaler.Get() : nullptr;
    if (scaler && layoutPreferences && container)
        container->GetLayoutPreferences(WindowSystem::GetTargetData()).Apply(*scaler);
}

void LayoutItem::ApplyPrefix(WindowObject& windowObject, const std::string& prefix) {
    for (WindowObject* object : ExtensionsWindowObject::FindComponents<WindowObject>(windowObject)) {
        object->SetTagPrefix(prefix);
    }
}

Task<> LayoutItem::LoadAsync(InitialParameters initialParameters, WindowObject& layoutedObject) {
    layoutedObject.Setup(&layoutedObject, nullptr);
    return Load(initialParameters, layoutedObject, this);
}

Task<> Layouts::LoadAsync(InitialParameters initialParameters, WindowObject& owner) {
    SetActive();
    LayoutItem* active = GetActive();
    // The screen may have changed its shape while the owner waited in a pool.
    for (LayoutItem& item : items) {
        if (&item != active) Despawn(item, owner);
    }
    return active ? active->LoadAsync(initialParameters, owner) : Task<>();
}

void Layouts::DespawnLayout(WindowObject& owner) {
    for (LayoutItem& item : items) Despawn(item, owner);
    Unload(owner);
}

}  // namespace jigsaw::inline ui
