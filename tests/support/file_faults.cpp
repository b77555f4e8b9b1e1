/*
 * Strikes one file step, chosen by a countdown, and repeats a trial with that step moved on by one
 * each time until none is struck; it also loses a folder's lock to a second holder.
 */
#include "support/file_faults.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/folder_lock.hpp"

namespace jigsaw {

BrokenDisk::BrokenDisk(int step, Kind kind) : _stepsToGo(step) {
    _interception = InterceptFileSteps([this, kind](FileStep current, const std::filesystem::path&) {
        // Looks change nothing on the disk, and their number depends on the clock.
        if (current == FileStep::Look) return FileFault::None;
        // With `step` 2 the steps see 2, 1 and 0: two pass, the third is struck, and later ones
        // see negative counts, which `HasStruck` reads too.
        const int stepsToGo = _stepsToGo--;
        if (stepsToGo > 0) return FileFault::None;
        if (stepsToGo == 0) return kind == Kind::Error ? FileFault::Error : FileFault::NoSpace;
        if (kind == Kind::Kill) return FileFault::Error;
        const bool needsRoom = current == FileStep::Write || current == FileStep::CreateFolder;
        return kind == Kind::NoSpace && needsRoom ? FileFault::NoSpace : FileFault::None;
    });
}

void ForEachFileFault(const std::function<bool(int, BrokenDisk::Kind)>& trial) {
    using enum BrokenDisk::Kind;
    for (const auto& [kind, name] : {std::pair{Error, "error"}, {NoSpace, "no space"}, {Kill, "kill"}}) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE(fmt::format("{} at file step {}", name, step));
            if (trial(step, kind)) continue;
            // Ending at step 0 means that there was no step to strike, so the trial would prove
            // nothing.
            EXPECT_GT(step, 0) << "The trial touched no file";
            break;
        }
    }
}

FolderTakenByAnother::FolderTakenByAnother() {
    std::optional<FolderLock> held(std::in_place, _lost.Path());
    // Without its lock file the folder can be locked a second time, and `held` learns of it when
    // it renews.
    std::filesystem::remove(_lost.Path() / "lock");
    const FolderLock other(_lost.Path());
    try {
        held->Renew();
    } catch (const FolderTakenError&) {
        return;
    }
    throw std::logic_error("The folder was not taken");
}

FolderTakenByAnother::~FolderTakenByAnother() {
    const FolderLock again(_lost.Path());
}

}  // namespace jigsaw
