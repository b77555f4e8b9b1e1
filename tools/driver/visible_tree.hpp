#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
class SceneObject;
}

namespace jigsaw::inline driver {

/// An object that is on the screen, though perhaps behind another.
struct VisibleNode {
    SceneObject* object;
    /// What its components call it, and then its own name.
    std::vector<std::string> ids;
    /// Of its own `Text` and `IInspectable` components.
    std::string text;
    /// What masks and the screen's edges leave of it, in screen pixels.
    Rect area;
    /// It takes presses or drags itself.
    bool takesPointer;
    /// It has an id besides its name, shows a text, or takes presses or drags.
    bool isNotable;
};

/// What is visible at one moment, bottom first. It is good until the next frame.
class VisibleTree {
public:
    VisibleTree();

    const std::vector<VisibleNode>& Nodes() const { return _nodes; }

    /// The nodes that a path names. "play" is any node with that id, "dialog/play" one within a "dialog", and
    /// "card#2" the third "card".
    std::vector<const VisibleNode*> Match(std::string_view path) const;

    /// The texts of the node and of all that is visible within it, joined by spaces.
    std::string TextWithin(const VisibleNode& node) const;

    /// The notable nodes, one to a line, with rectangles measured from the top left as in a screenshot.
    std::string ToString() const;

private:
    std::vector<VisibleNode> _nodes;
};

}  // namespace jigsaw::inline driver
