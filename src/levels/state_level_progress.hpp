#pragma once

#include <string>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline levels {

/// What is saved of a level in one set-up. A run lasts from a first opening to a completion or a clearing.
struct StateLevelProgress {
    std::string cuttingId;
    bool everCompleted = false;
    /// The assembled share of the current run, from 0 to 1.
    float progress = 0;
    float timeSec = 0;
    /// Of the last completed run.
    float timeSecLast = 0;
    /// The player has cleared the run since the level was last opened.
    bool clearedState = false;
    /// The last run was completed, and the level has not been opened since.
    bool completedCurrent = false;
    bool modeRotation = false;
    /// The runs that were begun.
    int countStartOver = 0;
    /// The openings of the current run.
    int countOpened = 0;
    /// Of the last completed run.
    int countOpenedLast = 0;

    /// Nothing in it is worth storing. A state with rotation always is.
    bool IsEmpty() const;

    /// Forgets the current run, and keeps what earlier ones left.
    void ClearRun();

    bool operator==(const StateLevelProgress&) const = default;
    std::string ToString() const;
    static void Describe(Fields<StateLevelProgress>& fields);
};

}  // namespace jigsaw::inline levels
