// The one entity of a kind that a system works on: reaching it, and what the system does when it is missing;
// and requests that a consumer may take a frame later.
#pragma once

#include <string_view>
#include <utility>

#include "engine/entity/channels.hpp"
#include "engine/entity/filter.hpp"

namespace jigsaw::inline ecs {

struct ExtensionFilter {
    /// The first entity of `filter`, for a filter that matches one. False, with none in `entity`, when it
    /// matches nothing. Allocates nothing.
    static bool TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity);
};

struct ExtensionRequest {
    /// Queues `requestData` for the consumer's next run: later in this update when it has not run yet, else
    /// in the next one. What comes after the consumer's run in a frame is never turned away.
    template <class T>
    static void PublishNextFrame(EcsRequest<T>& request, T requestData) {
        request.Publish(std::move(requestData));
    }
};

/// Logs, as a caught failure, that a system could not run for want of the entity `name`.
void ReportMissingEntity(std::string_view name);

}  // namespace jigsaw::inline ecs
