// How a level is played: a cutting and a rotation mode.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline levels {

/// A set-up. The default value is what a lookup gives when it finds none.
struct OptionsSetupPuzzle {
    std::string cuttingId;
    /// Columns and rows.
    Vector2Int puzzleSize;
    /// The pieces arrive turned.
    bool modeRotation = false;

    int CountPieces() const { return puzzleSize.x * puzzleSize.y; }
    bool IsEmpty() const { return cuttingId.empty(); }
    bool operator==(const OptionsSetupPuzzle&) const = default;
    std::string ToString() const;
    static void Describe(Fields<OptionsSetupPuzzle>& fields);
};

struct ModelPuzzleCutting {
    std::string cuttingId;
    Vector2Int puzzleSize;

    int CountPieces() const { return puzzleSize.x * puzzleSize.y; }
    bool IsEmpty() const { return cuttingId.empty(); }
    bool operator==(const ModelPuzzleCutting&) const = default;
    std::string ToString() const;
    static void Describe(Fields<ModelPuzzleCutting>& fields);
};

struct ContainerOptionsPuzzle {
    jigsaw::OptionsSetupPuzzle OptionsSetupPuzzle;
    ModelPuzzleCutting Cutting;
};

/// What belongs to one cutting and rotation mode: a set-up, a saved state, a history entry.
template <class T>
concept BoundToCutting = requires(const T& value) {
    { value.cuttingId } -> std::convertible_to<std::string_view>;
    { value.modeRotation } -> std::convertible_to<bool>;
};

/// A configuration entry that applies to one piece count and rotation mode, such as a reward.
template <class T>
concept IContainerPuzzleOptions = requires(const T& value) {
    { value.countPieces } -> std::convertible_to<int>;
    { value.modeRotation } -> std::convertible_to<bool>;
};

bool IsWithConfiguration(const BoundToCutting auto& value, std::string_view cuttingId, bool modeRotation) {
    return value.cuttingId == cuttingId && value.modeRotation == modeRotation;
}

/// The same cutting id and rotation mode; sizes are never compared.
bool IsWithConfiguration(const BoundToCutting auto& value, const BoundToCutting auto& other) {
    return IsWithConfiguration(value, other.cuttingId, other.modeRotation);
}

inline bool IsWithConfiguration(const OptionsSetupPuzzle& options, int countPieces, bool modeRotation) {
    return options.CountPieces() == countPieces && options.modeRotation == modeRotation;
}

bool IsWithConfiguration(const IContainerPuzzleOptions auto& entry, int countPieces, bool modeRotation) {
    return entry.countPieces == countPieces && entry.modeRotation == modeRotation;
}

bool IsWithConfiguration(const IContainerPuzzleOptions auto& entry, const OptionsSetupPuzzle& options) {
    return IsWithConfiguration(entry, options.CountPieces(), options.modeRotation);
}

}  // namespace jigsaw::inline levels
