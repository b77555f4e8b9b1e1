/*
 * Takes a snapshot of the scene objects that show on the screen, and answers questions about it.
 * The constructor works from the drawn graphics up to their ancestors and has Inspect make a node
 * of each object. Match, TextWithin and ToString read that list in its order and ask the objects
 * themselves which lies within which, so the objects must still exist then.
 */
#include "driver/visible_tree.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/inspectable.hpp"
#include "engine/input/event_system.hpp"
#include "engine/render/raycast.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/screen.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline driver {
namespace {

using NodeList = std::vector<const VisibleNode*>;

void AppendText(std::string& text, std::string_view more) {
    if (!text.empty() && !more.empty()) text += ' ';
    text += more;
}

// The handler found may belong to another object, so only one that is this very object counts.
bool TakesPointer(SceneObject& object) {
    return EventSystem::FindHandler<IPointerDownHandler>(&object) == &object ||
           EventSystem::FindHandler<IPointerClickHandler>(&object) == &object ||
           EventSystem::FindHandler<IDragHandler>(&object) == &object;
}

VisibleNode Inspect(SceneObject& object, const Rect& area) {
    VisibleNode node{.object = &object, .area = area};
    for (const IInspectable* inspectable : object.GetComponents<IInspectable>()) {
        for (std::string& id : inspectable->InspectedIds()) {
            if (!id.empty() && std::ranges::count(node.ids, id) == 0) node.ids.push_back(std::move(id));
        }
        AppendText(node.text, inspectable->InspectedText());
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled())
        AppendText(node.text, text->GetText());
    node.takesPointer = TakesPointer(object);
    // Settled before the object's own name joins the ids; after that, every node would have an id
    // and be notable.
    node.isNotable = !node.ids.empty() || !node.text.empty() || node.takesPointer;
    if (std::ranges::count(node.ids, object.Name()) == 0) node.ids.push_back(object.Name());
    return node;
}

// "card#2" splits into the id "card" and the index 2, counted from 0 in the order of the
// candidates. If no number follows the last #, the whole step is the id. An index out of range
// matches nothing.
NodeList MatchStep(const NodeList& candidates, std::string_view step) {
    const std::size_t hash = step.rfind('#');
    const std::optional<int> index = hash == step.npos ? std::nullopt : TryParseInt(step.substr(hash + 1));
    const std::string_view id = index ? step.substr(0, hash) : step;

    NodeList matches = candidates;
    std::erase_if(matches, [&](const VisibleNode* node) { return std::ranges::count(node->ids, id) == 0; });
    if (!index) return matches;
    return *index >= 0 && *index < std::ssize(matches) ? NodeList{matches[*index]} : NodeList{};
}

}  // namespace

VisibleTree::VisibleTree() {
    std::vector<PlacedGraphic> graphics;
    CollectGraphics(graphics);

    // An object is visible through the graphics at or below it. One without a size of its own gets theirs.
    std::vector<SceneObject*> order;
    // For each object, the union of what shows of the graphics at or below it, and the union of
    // the areas those graphics are clipped to.
    std::unordered_map<SceneObject*, Rect> drawn, clips;
    for (const PlacedGraphic& placed : graphics) {
        const Rect bounds = placed.toScreen.TransformBounds(placed.graphic->Transform().LocalRect());
        const Rect area = Intersection(bounds, placed.clip);
        if (placed.alpha <= 0 || area.IsEmpty()) continue;

        const std::size_t known = order.size();
        for (SceneObject* object = &placed.graphic->Object(); object; object = object->Parent()) {
            // Inserting at the same place puts each new ancestor before its descendants: a label,
            // its panel and the root are met in that order and end as root, panel, label. Objects
            // from earlier graphics keep their places.
            if (drawn.try_emplace(object, area).second) order.insert(order.begin() + known, object);
            drawn[object] = Union(drawn[object], area);
            Rect& clip = clips.try_emplace(object, placed.clip).first->second;
            clip = Union(clip, placed.clip);
        }
    }
    for (SceneObject* object : order) {
        const Rect bounds = LocalToScreen(*object).TransformBounds(object->Transform().LocalRect());
        // An object need not draw anything itself, so its own rectangle is cut by the clips of the
        // graphics that it holds.
        const Rect area = Intersection(bounds, clips[object]);
        _nodes.push_back(Inspect(*object, area.IsEmpty() ? drawn[object] : area));
    }
}

// The first step chooses among all nodes; each later one among those at any depth inside a match
// of the step before, never that match itself. In "dialog/play#1" the index counts through the
// matches in all dialogs together. Once a step matches nothing, the list stays empty.
NodeList VisibleTree::Match(std::string_view path) const {
    std::optional<NodeList> matches;
    for (const std::string& step : Split(path, '/')) {
        NodeList candidates;
        for (const VisibleNode& node : _nodes) {
            const auto holdsNode = [&](const VisibleNode* outer) {
                return outer != &node && node.object->IsWithin(*outer->object);
            };
            if (!matches || std::ranges::any_of(*matches, holdsNode)) candidates.push_back(&node);
        }
        matches = MatchStep(candidates, step);
    }
    return matches.value_or(NodeList{});
}

std::string VisibleTree::TextWithin(const VisibleNode& outer) const {
    std::string text;
    for (const VisibleNode& node : _nodes) {
        if (node.object->IsWithin(*outer.object)) AppendText(text, node.text);
    }
    return text;
}

// Indents by the printed ancestors alone, two spaces for each, so an object left out adds no
// depth. An object without a parent is printed even if it is not notable.
std::string VisibleTree::ToString() const {
    std::string lines;
    std::vector<const SceneObject*> ancestors;
    for (const VisibleNode& node : _nodes) {
        if (!node.isNotable && node.object->Parent()) continue;
        while (!ancestors.empty() && !node.object->IsWithin(*ancestors.back())) ancestors.pop_back();

        lines += std::string(2 * ancestors.size(), ' ') + Join(node.ids, "|");
        // Line breaks are written as \n to keep each node on one line.
        if (!node.text.empty()) lines += fmt::format(" \"{}\"", ReplaceAll(node.text, "\n", "\\n"));
        // The top edge is measured down from the top of the screen: at a height of 600, an area
        // with y 100 and height 50 prints 450.
        lines += fmt::format(" [{},{} {}x{}]\n", RoundToInt(node.area.x),
                             RoundToInt(Screen::Size().y - node.area.YMax()), RoundToInt(node.area.width),
                             RoundToInt(node.area.height));
        ancestors.push_back(node.object);
    }
    return lines;
}

}  // namespace jigsaw::inline driver
