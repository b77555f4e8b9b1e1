#pragma once

#include <memory>

#include "engine/di/container.hpp"
#include "engine/di/memory_pool.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw::inline puzzle {

template <class View>
using PoolViews = MemoryPool<Handle<View>>;

/// Binds a pool of copies of a template. They are made under `parentViews`, and wait there switched off.
/// `BindFirst`, when given, binds what the views' feature needs besides, before the pool.
template <class View, void (*BindFirst)(Container&) = nullptr>
class InstallerPoolViews final : public Installer {
public:
    static void Describe(Fields<InstallerPoolViews>& fields) {
        fields("viewTemplate", &InstallerPoolViews::_viewTemplate).Required();
        fields("parentViews", &InstallerPoolViews::_parentViews).Required();
    }

    void InstallBindings(Container& container) override {
        if constexpr (BindFirst != nullptr) BindFirst(container);
        const auto create = [original = _viewTemplate, parent = _parentViews] {
            return Handle<View>(&Instantiate(original.Get(), parent.Get()));
        };
        const auto putAway = [parent = _parentViews](const Handle<View>& view) {
            view->Object().SetActive(false);
            view->Object().SetParent(parent.Get());
        };
        const typename PoolViews<View>::Hooks hooks{
            .spawned = [](const Handle<View>& view) { view->Object().SetActive(true); },
            .despawned = putAway,
            .destroyed = [](const Handle<View>& view) { view->Object().Destroy(); }};
        container.BindInstance(std::make_shared<PoolViews<View>>(create, MemoryPoolSettings{}, hooks));
    }

private:
    Template<View> _viewTemplate;
    Handle<SceneObject> _parentViews;
};

}  // namespace jigsaw::inline puzzle
