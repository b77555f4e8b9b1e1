#pragma once

namespace jigsaw::inline engine {

class SceneObject;
struct YamlNode;

/// Gives an object the rectangle that its node's short forms describe, and the layout components that they
/// imply. Throws AssetError.
void ApplyWrittenRect(const YamlNode& settings, SceneObject& object);

}  // namespace jigsaw::inline engine
