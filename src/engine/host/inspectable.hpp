#pragma once

#include <string>
#include <vector>

namespace jigsaw::inline engine {

/// Lets a component tell the test driver what its scene object is. The driver reads `Text` components by
/// itself.
struct IInspectable {
    virtual ~IInspectable() = default;

    /// The names that a script may call the object by, such as a widget's tag and id. Empty ones are skipped.
    virtual std::vector<std::string> InspectedIds() const { return {}; }

    /// What it shows that is no text on the screen, such as "checked" or "40%".
    virtual std::string InspectedText() const { return {}; }
};

}  // namespace jigsaw::inline engine
