#pragma once

#include <atomic>
#include <functional>

#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"

namespace jigsaw {

/// Breaks one file step while it lives.
class BrokenDisk {
public:
    enum class Kind {
        Error,    ///< That step fails.
        NoSpace,  ///< That step is cut short, and so is every later one that needs room.
        Kill,     ///< That step is cut short and no later one happens, as if the process had died.
    };

    /// `step` counts from 0.
    BrokenDisk(int step, Kind kind);

    bool HasStruck() const { return _stepsToGo < 0; }

private:
    std::atomic<int> _stepsToGo;
    Subscription _interception;
};

/// Runs `trial` for every kind of fault at step 0, 1, 2... until it answers that the fault never struck.
void ForEachFileFault(const std::function<bool(int step, BrokenDisk::Kind kind)>& trial);

/// While it lives, another game has taken a folder that this process held, as a second game does that starts
/// on a data folder deleted during play, and `FolderLock::IsAnyTaken()` holds. The game itself runs on, as
/// it does until its next look at its own lock. Its end is as a game started again in this process.
class FolderTakenByAnother {
public:
    FolderTakenByAnother();
    FolderTakenByAnother(const FolderTakenByAnother&) = delete;
    ~FolderTakenByAnother();

private:
    TemporaryFolder _lost;
};

}  // namespace jigsaw
