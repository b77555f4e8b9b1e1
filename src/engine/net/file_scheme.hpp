#pragma once

#include "engine/net/http.hpp"

namespace jigsaw::inline engine {

/// Reads "file://" and a plain path on a worker. URLs can come from remote configuration, so whatever lies
/// outside the data and asset folders is refused with 403. A file that cannot be read gives 404.
Task<HttpResponse> AnswerFileUrl(HttpRequest request);

}  // namespace jigsaw::inline engine
