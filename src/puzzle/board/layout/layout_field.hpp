// A screen has several candidate layouts, each a tree of empty nodes that the engine lays out. The screen's
// real elements live elsewhere, and copy the rectangles of the chosen layout's nodes by id.
#pragma once

#include <cstddef>
#include <iterator>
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

    RectTransform& RectLayout() const { return Transform(); }
    /// Takes the nodes on and below its object, in tree order; the template keeps them.
    void UpdateNodesFromChildren();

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

class ProviderFieldLayouts;

/// The candidate layouts, best first: the forced one alone, else the layouts from the last in the scene to
/// the first, each as far as its condition holds when the walk reaches it. Every walk asks afresh.
class LayoutsToConsider {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Handle<LayoutField>;
        using difference_type = std::ptrdiff_t;
        using pointer = const Handle<LayoutField>*;
        using reference = const Handle<LayoutField>&;

        Iterator() = default;
        /// Walks `layouts` down from `index`.
        Iterator(const Handle<LayoutField>* layouts, std::ptrdiff_t index, bool tested)
            : _layouts(layouts), _index(index), _tested(tested) {
            Settle();
        }

        const Handle<LayoutField>& operator*() const { return _layouts[_index]; }
        Iterator& operator++() {
            --_index;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        /// Only the end is compared with.
        bool operator==(const Iterator& other) const { return IsEnd() && other.IsEnd(); }

    private:
        bool IsEnd() const { return !_layouts || _index < 0; }
        void Settle() {
            while (_tested && !IsEnd() && !_layouts[_index]->CanApply()) --_index;
        }

        const Handle<LayoutField>* _layouts = nullptr;
        std::ptrdiff_t _index = -1;
        bool _tested = true;
    };

    LayoutsToConsider() = default;
    explicit LayoutsToConsider(const ProviderFieldLayouts& provider) : _provider(&provider) {}

    Iterator begin() const;
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    const ProviderFieldLayouts* _provider = nullptr;
};

/// On the object that has the candidate layouts below it.
class ProviderFieldLayouts final : public Component {
public:
    static void Describe(Fields<ProviderFieldLayouts>& fields);

    /// The only candidate while it is set, whatever its condition.
    Handle<LayoutField> forceLayout;

    /// The scene's, else the one set while the game runs.
    const Handle<LayoutField>& ForceLayout() const { return forceLayout ? forceLayout : _forceLayout; }
    void SetForceLayout(Handle<LayoutField> layout) { _forceLayout = std::move(layout); }
    const std::vector<Handle<LayoutField>>& Layouts() const { return layouts; }

    LayoutsToConsider GetLayoutsToConsider() const { return LayoutsToConsider(*this); }
    /// Takes the layouts on and below the root, in tree order; the template keeps them.
    void UpdateLayoutsArray();

private:
    void OnValidate() override { UpdateLayoutsArray(); }

    std::vector<Handle<LayoutField>> layouts;
    Handle<LayoutField> _forceLayout;
};

/// Which of the candidates the field takes.
class ISelectorLayoutField {
public:
    virtual ~ISelectorLayoutField() = default;

    /// Null when there is none to take.
    virtual Handle<LayoutField> SelectLayoutField(const LayoutsToConsider& layouts) const = 0;
};

/// The best candidate: the first given.
class SelectorLayoutFieldFirst final : public ISelectorLayoutField {
public:
    Handle<LayoutField> SelectLayoutField(const LayoutsToConsider& layouts) const override {
        const LayoutsToConsider::Iterator first = layouts.begin();
        return first == layouts.end() ? nullptr : *first;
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
