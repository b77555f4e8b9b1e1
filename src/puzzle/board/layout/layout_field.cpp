/*
 * Gathers candidate layouts and their nodes from the scene tree, offers the candidates that apply
 * at the moment, and puts an element onto a node's rectangle. The lists of layouts and nodes are
 * filled on validation, and later lookups read those stored handles without searching the tree
 * again. The provider gives out a walk over its layouts, a selector stops that walk at the layout
 * it wants, and elements are then matched to nodes by id. The installer binds the config, the
 * selector and the provider under their interfaces.
 */
#include "puzzle/board/layout/layout_field.hpp"

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/references.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// On the object and its active descendants, in tree order.
template <class T>
std::vector<Handle<T>> HandlesBelow(const SceneObject& object) {
    // What lies under a switched-off object is left out, so such a node or layout is absent from
    // the stored list until the list is taken again with it active.
    const std::vector<T*> found = object.GetComponentsInChildren<T>(Search::Active);
    return {found.begin(), found.end()};
}

}  // namespace

void NodeLayoutField::Describe(Fields<NodeLayoutField>& fields) {
    fields("id", &NodeLayoutField::id);
    fields("rectLayout", &NodeLayoutField::rectLayout);
    fields("layoutElement", &NodeLayoutField::layoutElement);
}

void NodeLayoutField::OnValidate() {
    // Only an empty id is filled. An object named "tray" gives the id "tray", and renaming the
    // object afterwards leaves that id in place, so entries for "tray" still match.
    if (id.empty()) id = Object().Name();
}

engine::LayoutElement* NodeLayoutField::LayoutElement() const {
    // The fallback looks on the object of RectLayout(), which is another object than the node's
    // own when rectLayout is given.
    return layoutElement ? layoutElement.Get() : RectLayout().Object().GetComponent<engine::LayoutElement>();
}

void LayoutField::Describe(Fields<LayoutField>& fields) {
    fields("rectLayout", &LayoutField::rectLayout);
    fields("nodes", &LayoutField::nodes);
    fields("conditionCanApply", &LayoutField::conditionCanApply);
}

void LayoutField::OnValidate() {
    UpdateNodesFromChildren();
}

void LayoutField::UpdateNodesFromChildren() {
    // Replaces the whole list, so entries put in by hand do not survive validation.
    nodes = HandlesBelow<NodeLayoutField>(Object());
}

INodeLayoutField* LayoutField::GetNode(std::string_view id) const {
    // Each handle is dereferenced up to the match, so the stored nodes must still exist. An id
    // must match exactly, letter case included.
    const auto node = std::ranges::find_if(nodes, [&](const auto& each) { return each->id == id; });
    return node == nodes.end() ? nullptr : node->Get();
}

std::vector<INodeLayoutField*> LayoutField::GetNodesAll() const {
    std::vector<INodeLayoutField*> all;
    for (const Handle<NodeLayoutField>& node : nodes) all.push_back(node.Get());
    return all;
}

void ViewElementField::Describe(Fields<ViewElementField>& fields) {
    fields("rectLayout", &ViewElementField::rectLayout);
}

Rect ViewElementField::GetWorldRect() const {
    return ExtensionsRectLayout::GetWorldRect(RectLayout());
}

void ViewElementField::SetActive(bool value) {
    RectLayout().Object().SetActive(value);
}

// The pivot is copied along with position and size because the two only describe the same
// rectangle when measured from the same pivot. Unscaled, position x 300 and width 200 span 200 to
// 400 with pivot 0.5, but 300 to 500 with pivot 0.
void ViewElementField::ApplyNode(const INodeLayoutField& node) {
    RectTransform& rect = RectLayout();
    rect.SetPivot(node.Pivot());
    rect.SetWorldPosition(node.Position());
    const Vector2 size = node.Size();
    rect.SetSize(Axis::Horizontal, size.x);
    rect.SetSize(Axis::Vertical, size.y);
}

void ConfigFieldElement::Describe(Fields<ConfigFieldElement>& fields) {
    fields.Positional();
    fields("id", &ConfigFieldElement::id);
    fields("viewElementField", &ConfigFieldElement::viewElementField).Required();
}

void ConfigFormattingField::Describe(Fields<ConfigFormattingField>& fields) {
    fields("configsElements", &ConfigFormattingField::configsElements);
}

std::vector<const IConfigFieldElement*> ConfigFormattingField::ConfigsElements() const {
    std::vector<const IConfigFieldElement*> elements;
    // The pointers lead into configsElements, so they hold only while that vector is neither
    // changed nor destroyed.
    for (const ConfigFieldElement& element : configsElements) elements.push_back(&element);
    return elements;
}

ViewElementField* ExtensionsconfigFormattingField::GetElementById(const IConfigFormattingField& config,
                                                                  std::string_view id) {
    for (const IConfigFieldElement* element : config.ConfigsElements()) {
        // The first match decides even if its element is unset: null is then returned, and a later
        // entry of the same id is not tried.
        if (element->Id() == id) return element->ViewElementField();
    }
    return nullptr;
}

void ProviderFieldLayouts::Describe(Fields<ProviderFieldLayouts>& fields) {
    fields("rectLayoutLayoutsRoot", &ProviderFieldLayouts::rectLayoutLayoutsRoot);
    fields("forceLayout", &ProviderFieldLayouts::forceLayout);
    fields("layouts", &ProviderFieldLayouts::layouts);
}

void ProviderFieldLayouts::OnValidate() {
    UpdateLayoutsArray();
}

Handle<ILayoutField> ProviderFieldLayouts::ForceLayout() const {
    // While the scene's forceLayout is set, a layout given through SetForceLayout is kept but has
    // no effect.
    return forceLayout ? Handle<ILayoutField>(forceLayout) : _forceLayout;
}

void ProviderFieldLayouts::UpdateLayoutsArray() {
    const RectTransform& root = rectLayoutLayoutsRoot ? *rectLayoutLayoutsRoot : Transform();
    layouts = HandlesBelow<LayoutField>(root.Object());
}

LayoutsToConsider ProviderFieldLayouts::GetLayoutsToConsider() const {
    // Nothing is evaluated here. The function captures this and runs on each walk, so the provider
    // must outlive the returned candidates, and a layout forced in between counts from the next
    // walk on.
    return LayoutsToConsider([this](const LayoutsToConsider::Visit& visit) {
        if (const Handle<ILayoutField> forced = ForceLayout()) {
            visit(forced);
            return;
        }
        // By index: a condition may be what changes the list.
        for (auto index = std::ssize(layouts) - 1; index >= 0 && index < std::ssize(layouts); --index) {
            const Handle<LayoutField>& layout = layouts[index];
            // With layouts A, B and C in tree order and B's condition failing, the walk visits C
            // and then A. If the visitor returns false at C, the conditions of B and A are not
            // asked at all.
            if (layout && layout->CanApply() && !visit(Handle<ILayoutField>(layout))) return;
        }
    });
}

void SelectorLayoutFieldFirst::Describe(Fields<SelectorLayoutFieldFirst>&) {}

Handle<ILayoutField> SelectorLayoutFieldFirst::SelectLayoutField(const LayoutsToConsider& layouts) const {
    Handle<ILayoutField> first;
    layouts.ForEach([&first](const Handle<ILayoutField>& layout) {
        // Returning false ends the walk at the first candidate. With no candidates this never
        // runs, and the handle stays empty.
        first = layout;
        return false;
    });
    return first;
}

void InstallerFieldsLayout::Describe(Fields<InstallerFieldsLayout>& fields) {
    fields("configFormattingField", &InstallerFieldsLayout::configFormattingField).Required();
    fields("selectorLayoutField", &InstallerFieldsLayout::selectorLayoutField).Required();
    fields("providerFieldLayouts", &InstallerFieldsLayout::providerFieldLayouts).Required();
}

void InstallerFieldsLayout::InstallBindings(Container& container) {
    configFormattingField.Bind(container).As<IConfigFormattingField>();
    container.BindInstance(selectorLayoutField).As<ISelectorLayoutField>();
    providerFieldLayouts.Bind(container).As<IProviderFieldLayouts>();
}

JIGSAW_TYPE(NodeLayoutField);
JIGSAW_TYPE(LayoutField);
JIGSAW_TYPE(ViewElementField);
JIGSAW_TYPE(ConfigFormattingField);
JIGSAW_TYPE(ProviderFieldLayouts);
JIGSAW_TYPE(SelectorLayoutFieldFirst);
JIGSAW_TYPE(InstallerFieldsLayout);

}  // namespace jigsaw::inline puzzle
