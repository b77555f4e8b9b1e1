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

/// A configuration entry that applies to one piece count and rotation mode, such as a reward.
template <class T>
concept IContainerPuzzleOptions = requires(const T& value) {
    { value.CountPieces() } -> std::convertible_to<int>;
    { value.ModeRotation() } -> std::convertible_to<bool>;
};

struct StateLevelProgress;

/// Whether a set-up, a configuration entry or a saved state belongs to a cutting and rotation mode.
/// Cutting ids are compared as they stand; a piece grid is never compared.
struct ExtensionsLevelConfiguration {
    static bool IsWithConfiguration(const OptionsSetupPuzzle& options, std::string_view cuttingId,
                                    bool modeRotation) {
        return options.cuttingId == cuttingId && options.modeRotation == modeRotation;
    }

    static bool IsWithConfiguration(const OptionsSetupPuzzle& options, int countPieces, bool modeRotation) {
        return options.CountPieces() == countPieces && options.modeRotation == modeRotation;
    }

    static bool IsWithConfiguration(const IContainerPuzzleOptions auto& entry, int countPieces,
                                    bool modeRotation) {
        return entry.CountPieces() == countPieces && entry.ModeRotation() == modeRotation;
    }

    static bool IsWithConfiguration(const IContainerPuzzleOptions auto& entry,
                                    const OptionsSetupPuzzle& options) {
        return IsWithConfiguration(entry, options.CountPieces(), options.modeRotation);
    }

    static bool IsWithConfiguration(const StateLevelProgress& state, const OptionsSetupPuzzle& options);
    static bool IsWithConfiguration(const StateLevelProgress& state, std::string_view cuttingId,
                                    bool modeRotation);
    static bool IsWithSameConfiguration(const StateLevelProgress& state, const StateLevelProgress& other);
};

}  // namespace jigsaw::inline levels
