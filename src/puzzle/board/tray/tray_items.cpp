/*
 * Ties the scene's tray lists to the entity world. On awake every list is sized from millimetres
 * and gets an entity that takes touches across its whole area. Item views get entities of their
 * own through the lists' enable event and lose them through the disable event, so the entity
 * follows the view and not the piece. On update the inserts gathered in the lists' data are handed
 * to their views together.
 */
#include "puzzle/board/tray/tray_items.hpp"

#include "app/device/provider_screen_dpi.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "puzzle/board/tray/input_layers.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ParserPuzzleSizeFromMillimeters final : public IParserPuzzleSize {
public:
    explicit ParserPuzzleSizeFromMillimeters(IProviderScreenDPI& screen) : _screen(screen) {}

    Vector2 GetPuzzleSize(Vector2 sizeInMm) const override {
        // Millimetres become inches and then pixels: at 254 dots per inch, 15 mm is 15 * 0.03937 *
        // 254, about 150 pixels. The result still has to pass through dp to reach interface units.
        const Vector2 pixels = sizeInMm * (InchToMm * _screen.GetDPI());
        return _screen.DpToUi({_screen.PixelToDp(pixels.x), _screen.PixelToDp(pixels.y)});
    }

private:
    /// Inches in a millimetre.
    static constexpr float InchToMm = 0.03937008f;

    IProviderScreenDPI& _screen;
};

class InitializerScrollItemsEntities final : public IEcsInitializer {
public:
    InitializerScrollItemsEntities(EcsWorld& world, IContainerViewScrolls& scrolls,
                                   IParserPuzzleSize& parserPuzzleSize, IProviderZoneInputLayer& layers)
        : _world(world), _scrolls(scrolls), _parserPuzzleSize(parserPuzzleSize), _layers(layers) {}

    void OnAwake() override {
        for (const Handle<ViewScrollPuzzles>& scroll : _scrolls.GetScrollsAll()) {
            // This starts the list before the handlers below are attached. A view created in
            // between has no entity yet, and the list's UpdateViewHolder raises the enable event
            // again for such a view.
            scroll->Initialize(_parserPuzzleSize);
            // It keeps touches between the items from whatever lies under the tray.
            const EcsEntity entity = _world.CreateEntity();
            ExtensionsInput::SetEntityInputTarget(
                entity, _layers.GetConfigLayer(KeyConfigInputLayer::LayerScroll).layer);
            ExtensionsTransformable::SetEntityTransformable(_world, entity, *scroll->rectLayout, true);
            // The handlers are bound to this object's address, so the subscriptions must end
            // before the object does; Dispose drops them.
            _subscriptions.push_back(scroll->OnEnableViewItem.Subscribe(
                {this, &InitializerScrollItemsEntities::OnEnableViewItem}));
            _subscriptions.push_back(scroll->OnDisableViewItem.Subscribe(
                {this, &InitializerScrollItemsEntities::OnDisableViewItem}));
        }
    }

    void Dispose() override {
        // Dropped before the lists are emptied, because emptying can release item views and raise
        // the events these handlers listen to.
        _subscriptions.clear();
        _scrolls.ClearScrolls();
    }

private:
    void OnEnableViewItem(ViewScrollItemPuzzle& item, ViewScrollPuzzles& scroll) {
        const EcsEntity entity = _world.CreateEntity();
        ExtensionsInput::SetEntityInputTarget(
            entity, _layers.GetConfigLayer(KeyConfigInputLayer::LayerScrollPuzzle).layer);
        entity.Set<ComponentObjectActive>();
        // Leads from the touched entity back to its list and view. The piece is not stored here,
        // since a recycled view shows different pieces over time; readers take it from the view's
        // current item.
        entity.Set(MarkerScrollPuzzlesItem{&scroll, &item});
        ExtensionsTransformable::SetEntityTransformable(_world, entity, *item.viewPuzzle);
        // Kept on the view for two readers: the list, which raises the enable event again while
        // this is empty, and the disable handler, which destroys what it finds here.
        item.EntityScrollItem = entity;
    }

    /// An entity of an ended world, or of another, is left alone.
    void OnDisableViewItem(ViewScrollItemPuzzle& item, ViewScrollPuzzles&) {
        // The handle stays set on the view after the destruction; the list clears it right after
        // this event. A view released twice arrives here with an empty handle.
        const EcsEntity& entity = item.EntityScrollItem;
        if (entity && &entity.World() == &_world) entity.Destroy();
    }

    EcsWorld& _world;
    IContainerViewScrolls& _scrolls;
    IParserPuzzleSize& _parserPuzzleSize;
    IProviderZoneInputLayer& _layers;
    std::vector<Subscription> _subscriptions;
};

class SystemScrollsApplyItems final : public IEcsSystem {
public:
    explicit SystemScrollsApplyItems(IContainerViewScrolls& scrolls) : _scrolls(scrolls) {}

    void OnUpdate(float) override {
        // Removals and filter changes have reset the view by themselves, so what waits here is
        // inserts. A list without them is not reset.
        for (const Handle<ViewScrollPuzzles>& scroll : _scrolls.GetScrollsAll()) scroll->Data.ApplyItems();
    }

private:
    IContainerViewScrolls& _scrolls;
};

}  // namespace

void ContainerViewScrolls::Describe(Fields<ContainerViewScrolls>& fields) {
    fields("scrolls", &ContainerViewScrolls::scrolls);
}

void ContainerViewScrolls::ClearScrolls() {
    for (const Handle<ViewScrollPuzzles>& scroll : scrolls) {
        if (scroll) scroll->Clear();
    }
}

void InstallerViewPuzzleScroll::Describe(Fields<InstallerViewPuzzleScroll>& fields) {
    fields("containerViewScrolls", &InstallerViewPuzzleScroll::containerViewScrolls).Required();
}

void InstallerViewPuzzleScroll::InstallBindings(Container& container) {
    containerViewScrolls.Bind(container).As<IContainerViewScrolls>();
    container.Bind<ParserPuzzleSizeFromMillimeters>().As<IParserPuzzleSize>();
}

JIGSAW_TYPE(ContainerViewScrolls);
JIGSAW_TYPE(InstallerViewPuzzleScroll);

void InstallerSystemsPuzzleScroll::InstallBindings(Container& container) {
    BindSystems<InitializerScrollItemsEntities, SystemScrollsApplyItems>(container);
}

}  // namespace jigsaw::inline puzzle
