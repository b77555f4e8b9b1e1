/*
 * Waits out the delay and then runs the context; the handle is read only after the wait, so it
 * must still be valid then.
 */
#include "app/startup/context_runner.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ContextRunner);

void ContextRunner::Describe(Fields<ContextRunner>& fields) {
    fields("secDelay", &ContextRunner::secDelay);
    fields("context", &ContextRunner::context);
}

Task<> ContextRunner::Run() {
    co_await Delay(secDelay);
    context->Run();
}

}  // namespace jigsaw::inline app
