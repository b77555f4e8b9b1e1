#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

class Text;

/// Shows the texts below it that shrink to fit at one size, the largest at which all of them fit, so that
/// the labels of a row or a grid do not differ from one to the next. A text that may not shrink keeps its own
/// size, and none goes below its own minimum. A text belongs to the nearest group above it while it is
/// enabled.
class TextSizeGroup final : public Component {
public:
    static void Describe(Fields<TextSizeGroup>& fields);

    /// What its members show at, at most; infinite while none of them may shrink.
    float FontSize();

private:
    friend class Text;

    void Join(Text& text) { _members.emplace_back(&text); }
    void Leave(Text& text);

    std::vector<Handle<Text>> _members;
};

}  // namespace jigsaw::inline engine
