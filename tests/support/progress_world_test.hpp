#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "events/bus/event_bus.hpp"
#include "levels/state_level_progress.hpp"
#include "puzzle/state/progress.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// A puzzle's world of its own, run by the systems that a test installs over its stand-ins, and fed the
/// level's progress changes as the progress system raises them.
class ProgressWorldTest : public RuntimeTest {
protected:
    /// A fresh container with the bus and what `bind` adds, whose world `populate` fills before it runs.
    void StartWorld(const std::function<void(Container&)>& bind,
                    const std::function<void(EcsWorld&)>& populate) {
        container.reset();
        container = std::make_unique<Container>();
        container->BindInstance(bus).As<IEventBus>();
        bind(*container);
        BindRunnerWorld(*container);
        container->Start();
        runner = &container->Resolve<IRunnerWorld>();
        world = &runner->CreateWorld();
        populate(*world);
        runner->SetActive(true);
        Frames();
    }

    /// Raised as the progress system does, and seen in the frame after.
    void Move(std::initializer_list<std::pair<float, float>> moves) {
        for (const auto& [from, to] : moves) world->Raise(EventStateProgressChanged{At(from), At(to)});
        Frames(2);
    }

    static StateLevelProgress At(float progress) {
        StateLevelProgress state;
        state.progress = progress;
        return state;
    }

    // The systems hold the test's stand-ins, which die before this fixture's members.
    void TearDown() override { container.reset(); }

    EventBus bus;
    std::unique_ptr<Container> container;
    IRunnerWorld* runner = nullptr;
    EcsWorld* world = nullptr;
};

}  // namespace jigsaw
