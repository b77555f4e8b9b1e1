// Reading a dialog's files before it first opens, so that the opening need not stop play to read them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

/// Reads, once and a step a frame, what the first opening of a dialog would read. The reads begin half a
/// second after the first `Start`, clear of the frames that put a puzzle on the screen, and end with their
/// owner. Each step leaves what it read where the opening looks for it: the templates, or a value's provider.
class DialogReadAhead final : public Owner {
public:
    /// Reads one file, or the few that one value needs. It may wait.
    using Step = std::function<Task<>()>;

    explicit DialogReadAhead(std::vector<Step> steps) : _steps(std::move(steps)) {}

    /// Later calls do nothing.
    void Start();

    /// Reads a template, such as "windows/WindowDialogPause"; for an empty address, nothing.
    static Step Template(std::string address);

private:
    /// Thirty frames at sixty a second.
    static constexpr int AfterFrames = 30;

    Task<> Read();

    std::vector<Step> _steps;
    bool _started = false;
};

}  // namespace jigsaw::inline features
