#pragma once

#include <memory>

#include "engine/di/container.hpp"
#include "engine/di/memory_pool.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/templates.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

template <class View>
using PoolViews = MemoryPool<Handle<View>>;

/// Binds a pool of copies of a template. They are made under `parentViews`, a node of the game window's
/// layout, and wait there switched off. The pool is made when it is first asked for, once the layout is
/// there. `BindFirst`, when given, binds what the views' feature needs besides, before the pool.
template <class View, void (*BindFirst)(Container&) = nullptr>
class InstallerPoolViews final : public Installer {
public:
    static void Describe(Fields<InstallerPoolViews>& fields) {
        fields("viewTemplate", &InstallerPoolViews::_viewTemplate).Required();
        fields("parentViews", &InstallerPoolViews::_parentViews).Required();
    }

    void InstallBindings(Container& container) override {
        if constexpr (BindFirst != nullptr) BindFirst(container);
        container.BindMethod<PoolViews<View>>(
            [original = _viewTemplate, node = _parentViews](Container& from) {
                return MakePool(original, node.Find(from));
            });
    }

private:
    static std::shared_ptr<PoolViews<View>> MakePool(const Template<View>& original,
                                                     SceneObject& parentViews) {
        const Handle<SceneObject> parent = &parentViews;
        const auto create = [original, parent] {
            return Handle<View>(&Instantiate(original.Get(), parent.Get()));
        };
        const auto putAway = [parent](const Handle<View>& view) {
            view->Object().SetActive(false);
            view->Object().SetParent(parent.Get());
        };
        const typename PoolViews<View>::Hooks hooks{
            .spawned = [](const Handle<View>& view) { view->Object().SetActive(true); },
            .despawned = putAway,
            .destroyed = [](const Handle<View>& view) { view->Object().Destroy(); }};
        return std::make_shared<PoolViews<View>>(create, MemoryPoolSettings{}, hooks);
    }

    Template<View> _viewTemplate;
    LayoutNode<SceneObject> _parentViews;
};

}  // namespace jigsaw::inline puzzle
