#include "puzzle/board/layout/layout_field.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {
namespace {

template <class T>
std::vector<Handle<T>> HandlesBelow(const SceneObject& object) {
    const std::vector<T*> found = object.GetComponentsInChildren<T>(Search::All);
    return {found.begin(), found.end()};
}

}  // namespace

void NodeLayoutField::Describe(Fields<NodeLayoutField>& fields) {
    fields("id", &NodeLayoutField::id);
}

void NodeLayoutField::OnValidate() {
    if (id.empty()) id = Object().Name();
}

void LayoutField::Describe(Fields<LayoutField>& fields) {
    fields("conditionCanApply", &LayoutField::conditionCanApply);
    fields("nodes", &LayoutField::_nodes);
}

void LayoutField::OnValidate() {
    UpdateNodesFromChildren();
}

void LayoutField::UpdateNodesFromChildren() {
    _nodes = HandlesBelow<NodeLayoutField>(Object());
}

NodeLayoutField* LayoutField::GetNode(std::string_view id) const {
    const auto node = std::ranges::find_if(_nodes, [&](const auto& each) { return each->id == id; });
    return node == _nodes.end() ? nullptr : node->Get();
}

void ViewElementField::SetActive(bool value) {
    Object().SetActive(value);
}

void ViewElementField::ApplyNode(const NodeLayoutField& node) {
    const RectTransform& place = node.Transform();
    Transform().SetPivot(place.Pivot());
    Transform().SetWorldPosition(place.WorldPosition());
    Transform().SetSize(place.Size());
}

void ConfigFieldElement::Describe(Fields<ConfigFieldElement>& fields) {
    fields.Positional();
    fields("id", &ConfigFieldElement::id);
    fields("viewElementField", &ConfigFieldElement::viewElementField).Required();
}

ViewElementField* ConfigFormattingField::GetElementById(std::string_view id) const {
    const auto entry = std::ranges::find(configsElements, id, &ConfigFieldElement::id);
    return entry == configsElements.end() ? nullptr : entry->viewElementField.Get();
}

void ProviderFieldLayouts::Describe(Fields<ProviderFieldLayouts>& fields) {
    fields("forceLayout", &ProviderFieldLayouts::forceLayout);
    fields("layouts", &ProviderFieldLayouts::layouts);
}

void ProviderFieldLayouts::UpdateLayoutsArray() {
    layouts = HandlesBelow<LayoutField>(Object());
}

LayoutsToConsider::Iterator LayoutsToConsider::begin() const {
    if (!_provider) return {};
    const Handle<LayoutField>& forced = _provider->ForceLayout();
    if (forced) return {&forced, 0, false};
    const std::vector<Handle<LayoutField>>& layouts = _provider->Layouts();
    return {layouts.data(), std::ssize(layouts) - 1, true};
}

void InstallerFieldsLayout::Describe(Fields<InstallerFieldsLayout>& fields) {
    fields("elements", &InstallerFieldsLayout::_elements);
    fields("providerFieldLayouts", &InstallerFieldsLayout::_providerFieldLayouts).Required();
}

void InstallerFieldsLayout::InstallBindings(Container& container) {
    container.BindInstance(std::make_shared<ConfigFormattingField>(ConfigFormattingField{_elements}));
    container.BindInstance(*_providerFieldLayouts);
    container.Bind<SelectorLayoutFieldFirst>().As<ISelectorLayoutField>();
}

JIGSAW_TYPE(NodeLayoutField);
JIGSAW_TYPE(LayoutField);
JIGSAW_TYPE(ViewElementField);
JIGSAW_TYPE(ProviderFieldLayouts);
JIGSAW_TYPE(InstallerFieldsLayout);

}  // namespace jigsaw::inline puzzle
