#pragma once

#include "engine/scene/context.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

/// Starts a context whose `autoRun` is off, some game time after this component wakes.
class ContextRunner final : public Component {
public:
    static void Describe(Fields<ContextRunner>& fields);

    float secDelay = 1;
    Handle<DiContext> context;

private:
    void OnAwake() override { Run().Forget(); }
    Task<> Run();
};

}  // namespace jigsaw::inline app
