#include "levels/options_setup_puzzle.hpp"

#include <functional>

#include "app/lua/lua_value.hpp"
#include "engine/core/format.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline levels {

std::string OptionsSetupPuzzle::ToString() const {
    return FormatText("CountPieces: {0}, ModeRotation: {1}", CountPieces(), modeRotation);
}

void OptionsSetupPuzzle::Describe(Fields<OptionsSetupPuzzle>& fields) {
    fields("c", &OptionsSetupPuzzle::cuttingId);
    fields("s", &OptionsSetupPuzzle::puzzleSize);
    fields("r", &OptionsSetupPuzzle::modeRotation);
}

LuaValue ToLua(const OptionsSetupPuzzle& options) {
    const std::size_t hash = std::hash<std::string>{}(options.cuttingId) ^
                             std::hash<int>{}(options.puzzleSize.x * 8191 + options.puzzleSize.y) ^
                             (options.modeRotation ? 1 : 0);
    return LuaTable(options)
        .Set("CuttingId", options.cuttingId)
        .Set("CountPieces", options.CountPieces())
        .Set("ModeRotation", options.modeRotation)
        .Method("Equals",
                [options](LuaArguments other) { return other[0].As<OptionsSetupPuzzle>() == options; })
        .Method("IsEmpty", [options](LuaArguments) { return options.IsEmpty(); })
        .Method("ToString", [options](LuaArguments) { return options.ToString(); })
        .Method("GetHashCode", [hash](LuaArguments) { return static_cast<std::int64_t>(hash); });
}

std::string ModelPuzzleCutting::ToString() const {
    return FormatText("CountPieces: {0}", CountPieces());
}

void ModelPuzzleCutting::Describe(Fields<ModelPuzzleCutting>& fields) {
    fields("c", &ModelPuzzleCutting::cuttingId);
    fields("s", &ModelPuzzleCutting::puzzleSize);
}

}  // namespace jigsaw::inline levels
