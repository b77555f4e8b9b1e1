// A screen has several candidate layouts, each a tree of empty nodes that the engine lays out. The screen's
// real elements live elsewhere, and copy the rectangles of the chosen layout's nodes by id.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conditions/condition_asset.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline puzzle {

class NodeLayoutField : public Component {
public:
    static void Describe(Fields<NodeLayoutField>& fields);

    /// Its object's name, unless it is given.
    std::string id;

protected:
    void OnValidate() override;
};

class LayoutField final : public Component {
public:
    static void Describe(Fields<LayoutField>& fields);

    /// Without one it always applies.
    std::shared_ptr<ConditionAsset<>> conditionCanApply;

    bool CanApply() const { return !conditionCanApply || conditionCanApply->IsSatisfied(); }

    /// Those on and below its object, in tree order.
    const std::vector<Handle<NodeLayoutField>>& GetNodesAll() const { return _nodes; }
    /// Null when there is none, as is the next.
    NodeLayoutField* GetNode(std::string_view id) const;

    template <std::derived_from<NodeLayoutField> T>
    T* GetNode() const {
        for (const Handle<NodeLayoutField>& node : _nodes) {
            if (T* found = dynamic_cast<T*>(node.Get())) return found;
        }
        return nullptr;
    }

private:
    void OnValidate() override;

    std::vector<Handle<NodeLayoutField>> _nodes;
};

class ViewElementField : public Component {
public:
    virtual void SetActive(bool value);
    /// Takes the node's pivot, place on the screen and size, and keeps its own parent and anchors.
    virtual void ApplyNode(const NodeLayoutField& node);
};

struct ConfigFieldElement {
    static void Describe(Fields<ConfigFieldElement>& fields);

    std::string id;
    Handle<ViewElementField> viewElementField;
};

struct ConfigFormattingField {
    /// Placed in this order, so a parent must come before its children.
    std::vector<ConfigFieldElement> configsElements;

    /// Null when there is none.
    ViewElementField* GetElementById(std::string_view id) const;
};

/// On the object that has the candidate layouts below it.
class ProviderFieldLayouts final : public Component {
public:
    static void Describe(Fields<ProviderFieldLayouts>& fields);

    /// The only candidate while it is set, whatever its condition.
    Handle<LayoutField> forceLayout;

    /// Those that can apply now, best first: the last in the scene leads, and the first is the fallback.
    std::vector<Handle<LayoutField>> GetLayoutsToConsider() const;

private:
    void OnValidate() override;

    std::vector<Handle<LayoutField>> _layouts;
};

/// Which of the candidates the field takes.
class ISelectorLayoutField {
public:
    virtual ~ISelectorLayoutField() = default;

    /// Null when there is none to take.
    virtual Handle<LayoutField> SelectLayoutField(const std::vector<Handle<LayoutField>>& layouts) const = 0;
};

/// The best candidate: the first given.
class SelectorLayoutFieldFirst final : public ISelectorLayoutField {
public:
    Handle<LayoutField> SelectLayoutField(const std::vector<Handle<LayoutField>>& layouts) const override {
        return layouts.empty() ? nullptr : layouts.front();
    }
};

class InstallerFieldsLayout final : public Installer {
public:
    static void Describe(Fields<InstallerFieldsLayout>& fields);
    void InstallBindings(Container& container) override;

private:
    std::vector<ConfigFieldElement> _elements;
    Handle<ProviderFieldLayouts> _providerFieldLayouts;
};

}  // namespace jigsaw::inline puzzle
