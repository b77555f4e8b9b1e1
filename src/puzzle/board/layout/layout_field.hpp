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
#include "engine/scene/scene_object.hpp"
#include "events/conditions/filter.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline engine {
class LayoutElement;
}

namespace jigsaw::inline puzzle {

/// One rectangle of a candidate layout, which an element of the same id copies.
class INodeLayoutField {
public:
    virtual ~INodeLayoutField() = default;

    /// In the world; setting it moves the node there.
    virtual Vector2 Position() const = 0;
    virtual Vector2 Size() const = 0;
    virtual Vector2 Pivot() const = 0;
    virtual RectTransform& RectLayout() const = 0;
    /// Whether its own object is switched on, whatever its parents are.
    virtual bool Active() const = 0;
    /// Null when the node has none.
    virtual engine::LayoutElement* LayoutElement() const = 0;
    virtual void SetPosition(Vector2 position) = 0;
    virtual void SetActive(bool value) = 0;

    /// On the node's object; null when there is none.
    template <class T>
    T* GetComponent() const {
        return RectLayout().Object().template GetComponent<T>();
    }
};

/// A candidate layout: a root, and the nodes on and below it.
class ILayoutField {
public:
    virtual ~ILayoutField() = default;

    virtual RectTransform& RectLayout() const = 0;
    /// The first of that id; null when there is none.
    virtual INodeLayoutField* GetNode(std::string_view id) const = 0;
    /// In tree order; the nodes are the layout's.
    virtual std::vector<INodeLayoutField*> GetNodesAll() const = 0;

    /// Those that are a T, in tree order.
    template <class T>
    std::vector<T*> GetNodes() const {
        std::vector<T*> found;
        for (INodeLayoutField* node : GetNodesAll()) {
            if (T* each = dynamic_cast<T*>(node)) found.push_back(each);
        }
        return found;
    }

    /// The first that is a T; null when there is none.
    template <class T>
    T* GetNode() const {
        for (INodeLayoutField* node : GetNodesAll()) {
            if (T* each = dynamic_cast<T*>(node)) return each;
        }
        return nullptr;
    }
};

/// A real element of the screen, placed on the node of its id.
class IViewElementField {
public:
    virtual ~IViewElementField() = default;

    /// Anchored.
    virtual Vector2 Position() const = 0;
    virtual Rect GetWorldRect() const = 0;
    virtual Rect GetRect() const = 0;
};

/// The candidate layouts, best first. Each walk asks afresh.
using LayoutsToConsider = Candidates<Handle<ILayoutField>>;

class IProviderFieldLayouts {
public:
    virtual ~IProviderFieldLayouts() = default;

    virtual LayoutsToConsider GetLayoutsToConsider() const = 0;
};

/// Which of the candidates the field takes.
class ISelectorLayoutField {
public:
    virtual ~ISelectorLayoutField() = default;

    /// None when there is none to take.
    virtual Handle<ILayoutField> SelectLayoutField(const LayoutsToConsider& layouts) const = 0;
};

class NodeLayoutField : public Component, public INodeLayoutField {
public:
    static void Describe(Fields<NodeLayoutField>& fields);

    /// Its object's name, unless it is given.
    std::string id;
    /// Its own, unless it is given.
    Handle<RectTransform> rectLayout;
    /// Its object's, unless it is given.
    Handle<engine::LayoutElement> layoutElement;

    Vector2 Position() const override { return RectLayout().WorldPosition(); }
    Vector2 Size() const override { return RectLayout().Size(); }
    Vector2 Pivot() const override { return RectLayout().Pivot(); }
    RectTransform& RectLayout() const override { return rectLayout ? *rectLayout : Transform(); }
    bool Active() const override { return RectLayout().Object().ActiveSelf(); }
    engine::LayoutElement* LayoutElement() const override;
    void SetPosition(Vector2 position) override { RectLayout().SetWorldPosition(position); }
    void SetActive(bool value) override { RectLayout().Object().SetActive(value); }

protected:
    void OnValidate() override;
};

class LayoutField final : public Component, public ILayoutField {
public:
    static void Describe(Fields<LayoutField>& fields);

    /// Its own, unless it is given.
    Handle<RectTransform> rectLayout;
    /// Without one it always applies.
    std::shared_ptr<ConditionAsset<>> conditionCanApply;

    bool CanApply() const { return !conditionCanApply || conditionCanApply->IsSatisfied(); }
    /// Takes the nodes on its object and its active descendants, in tree order; the template keeps them.
    void UpdateNodesFromChildren();

    RectTransform& RectLayout() const override { return rectLayout ? *rectLayout : Transform(); }
    INodeLayoutField* GetNode(std::string_view id) const override;
    std::vector<INodeLayoutField*> GetNodesAll() const override;
    using ILayoutField::GetNode;

private:
    void OnValidate() override;

    std::vector<Handle<NodeLayoutField>> nodes;
};

class ViewElementField : public Component, public IViewElementField {
public:
    static void Describe(Fields<ViewElementField>& fields);

    /// Its own, unless it is given.
    Handle<RectTransform> rectLayout;

    RectTransform& RectLayout() const { return rectLayout ? *rectLayout : Transform(); }

    Vector2 Position() const override { return RectLayout().AnchoredPosition(); }
    Rect GetWorldRect() const override;
    Rect GetRect() const override { return RectLayout().LocalRect(); }
    virtual bool Active() const { return RectLayout().Object().ActiveSelf(); }
    virtual void SetPosition(Vector2 position) { RectLayout().SetAnchoredPosition(position); }
    virtual void SetActive(bool value);
    /// Takes the node's pivot, place on the screen and size, and keeps its own parent and anchors.
    virtual void ApplyNode(const INodeLayoutField& node);
};

class IConfigFieldElement {
public:
    virtual ~IConfigFieldElement() = default;

    virtual const std::string& Id() const = 0;
    virtual puzzle::ViewElementField* ViewElementField() const = 0;
};

struct ConfigFieldElement final : IConfigFieldElement {
    static void Describe(Fields<ConfigFieldElement>& fields);

    std::string id;
    Handle<puzzle::ViewElementField> viewElementField;

    const std::string& Id() const override { return id; }
    puzzle::ViewElementField* ViewElementField() const override { return viewElementField.Get(); }
};

class IConfigFormattingField {
public:
    virtual ~IConfigFormattingField() = default;

    /// Placed in this order, so a parent must come before its children.
    virtual std::vector<const IConfigFieldElement*> ConfigsElements() const = 0;
};

/// On an object of the scene, with the screen's elements by id.
class ConfigFormattingField final : public Component, public IConfigFormattingField {
public:
    static void Describe(Fields<ConfigFormattingField>& fields);

    std::vector<ConfigFieldElement> configsElements;

    std::vector<const IConfigFieldElement*> ConfigsElements() const override;
};

struct ExtensionsconfigFormattingField {
    /// The element of the first entry of that id; null when there is none.
    static ViewElementField* GetElementById(const IConfigFormattingField& config, std::string_view id);
};

/// On the object that has the candidate layouts below it.
///
/// The candidates are the forced layout alone, untested, else the layouts from the last in the scene to the
/// first, each as far as its condition holds when the walk reaches it.
class ProviderFieldLayouts final : public Component, public IProviderFieldLayouts {
public:
    static void Describe(Fields<ProviderFieldLayouts>& fields);

    /// Its own, unless it is given.
    Handle<RectTransform> rectLayoutLayoutsRoot;
    /// The only candidate while it is set, whatever its condition.
    Handle<LayoutField> forceLayout;

    /// The scene's, else the one set while the game runs.
    Handle<ILayoutField> ForceLayout() const;
    void SetForceLayout(Handle<ILayoutField> layout) { _forceLayout = std::move(layout); }
    /// Takes the layouts on the root and its active descendants, in tree order; the template keeps them.
    void UpdateLayoutsArray();

    LayoutsToConsider GetLayoutsToConsider() const override;

private:
    void OnValidate() override;

    std::vector<Handle<LayoutField>> layouts;
    Handle<ILayoutField> _forceLayout;
};

/// A data asset that picks a layout.
class SelectorLayoutField : public ISelectorLayoutField {};

/// The best candidate: the first given.
class SelectorLayoutFieldFirst final : public SelectorLayoutField {
public:
    static void Describe(Fields<SelectorLayoutFieldFirst>& fields);

    Handle<ILayoutField> SelectLayoutField(const LayoutsToConsider& layouts) const override;
};

class InstallerFieldsLayout final : public Installer {
public:
    static void Describe(Fields<InstallerFieldsLayout>& fields);
    void InstallBindings(Container& container) override;

private:
    /// Both within the game window's layout.
    LayoutNode<ConfigFormattingField> configFormattingField;
    std::shared_ptr<SelectorLayoutField> selectorLayoutField;
    LayoutNode<ProviderFieldLayouts> providerFieldLayouts;
};

}  // namespace jigsaw::inline puzzle
