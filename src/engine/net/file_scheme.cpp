/*
 * Serves file URLs with HTTP status codes. AnswerFileUrl() looks up the data folder on the calling
 * thread, then a worker runs Answer(), which checks method, path and size before it reads.
 */
#include "engine/net/file_scheme.hpp"

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/net/url.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline engine {
namespace {

namespace fs = std::filesystem;

/// In a build tree the asset folders are links that lead out of the share folder, so each is asked by itself.
bool IsAsset(const fs::path& path) {
    // With an error code, a share folder that cannot be opened yields no entries instead of an
    // exception, and so no assets.
    std::error_code error;
    return std::ranges::any_of(fs::directory_iterator(ShareFolder(), error),
                               [&](const fs::path& folder) { return IsInsideFolder(path, folder); });
}

HttpResponse Answer(const HttpRequest& request, const fs::path& dataFolder) {
    if (request.method != HttpMethod::Get) return HttpResponse::Answer(405);

    const fs::path path = WithoutScheme(request.url);
    // System calls stop at a zero byte, so with one inside, the file opened would not be the path
    // that was checked.
    const bool isAllowed = path.is_absolute() && !Contains(request.url, '\0') &&
                           (IsInsideFolder(path, dataFolder) || IsAsset(path));
    if (!isAllowed) return HttpResponse::Answer(403);

    std::error_code error;
    // On failure file_size() returns the largest value, which looks too large; testing `error`
    // lets a missing file go on to the read and its 404.
    if (fs::file_size(path, error) > request.maxResponseBytes && !error) return HttpResponse::TooLarge();
    std::optional<std::string> bytes = TryReadFile(path);
    return bytes ? HttpResponse::Answer(200, std::move(*bytes)) : HttpResponse::Answer(404);
}

}  // namespace

Task<HttpResponse> AnswerFileUrl(HttpRequest request) {
    return RunOnWorker(
        [request = std::move(request), dataFolder = DataFolder()] { return Answer(request, dataFolder); });
}

}  // namespace jigsaw::inline engine
