/*
 * Turns a level type's month settings into a lazy run of chunk requests, one per month from the
 * first to the last. Starting a walk fixes both ends from the clock and the settings, and each
 * step then names its month, picks a version and asks the path providers where the chunk may be.
 */
#include "features/catalogue/chunks/chunk_requests.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/files/provider_files_path.hpp"

namespace jigsaw::inline features {

void ConfigLevelsContent::Describe(Fields<ConfigLevelsContent>& fields) {
    fields("template_path_chunk_remote", &ConfigLevelsContent::templatePathChunkRemote)
        .Required()
        .TemplateOf(1);
    // The default and the versions by chunk share one range, since CreateChunk takes the larger of
    // the two.
    fields("version_default", &ConfigLevelsContent::versionDefault)
        .Within(0, remote_bounds::MostVersion)
        .Required();
    fields("versions_chunks", &ConfigLevelsContent::versionsChunks)
        .Within(0, remote_bounds::MostVersion)
        .Required();
}

// A date that fails to parse throws before anything is stored, so the next call tries again. The
// current month is not stored, because the clock moves on.
DateTime ProviderChunksDateTimes::GetDateTimeSince() const {
    if (_config.shouldStartChunksFromNow) return CurrentMonth();
    if (!_dateTimeFirstChunk)
        _dateTimeFirstChunk =
            DateTime::ParseExact(_config.dateTimeFirstChunk, _config.formatDateTimeFirstChunk);
    return *_dateTimeFirstChunk;
}

// With a count of 1 on 17 May 2024 this gives 1 June 2024; with 0 the current month is the last.
DateTime ProviderChunksDateTimes::GetDateTimeUntil() const {
    return CurrentMonth().AddMonths(_config.countFutureChunks);
}

DateTime ProviderChunksDateTimes::CurrentMonth() const {
    const DateTime now = _providerTime.GetTimeNow();
    return DateTime(now.Year(), now.Month(), 1);
}

std::string ProviderChunkIdFromDateTime::GetChunkId(DateTime month) const {
    return FormatText(_config.chunkIdTemplate, GetDateChunkId(month));
}

std::string ProviderChunkIdFromDateTime::GetDateChunkId(DateTime month) const {
    return month.ToString(_config.dateChunkIdTemplate);
}

std::string ProviderPathChunkRemoteTemplate::GetPath(std::string_view chunkDateId) const {
    std::string url;
    // When formatting throws, url keeps its empty value, which HandlerLoadChunkRawRemote takes as
    // nothing to download.
    Guarded([&] { url = FormatText(_config.Value().templatePathChunkRemote, chunkDateId); });
    return url;
}

std::string ProviderPathChunkFormat::GetPath(std::string_view chunkDateId) const {
    return FormatText(_pathFormat, chunkDateId);
}

std::string ProviderPathChunkFormatPersistent::GetPath(std::string_view chunkDateId) const {
    return FormatText(_config.PathFormat, _filesPath.Get().string(), chunkDateId);
}

ChunkRequests ProviderChunksRequestsFromDates::GetRequestedChunks() const {
    return ChunkRequests([this]() -> ChunkRequests::Next {
        const DateTime since = _dateTimes.GetDateTimeSince();
        const DateTime until = _dateTimes.GetDateTimeUntil();
        // The first month is made whatever the last is.
        return [this, month = since, until, index = 0]() mutable -> std::optional<RequestChunk> {
            // From April 2024 until June 2024 the steps give April, May and June; the fourth
            // reaches July and ends the walk.
            if (index > 0) {
                month = month.AddMonths(1);
                if (month > until) return std::nullopt;
            }
            return CreateChunk(month, index++);
        };
    });
}

RequestChunk ProviderChunksRequestsFromDates::CreateChunk(DateTime month, int index) const {
    const ConfigLevelsContent config = _config.Value();
    const std::string chunkId = _ids.GetChunkId(month);
    // A chunk listed at 3 over a default of 2 is requested at 3; an unlisted one counts as 0 and
    // gets 2.
    RequestChunk request{
        .LevelType = _levelType,
        .ChunkId = chunkId,
        .ChunkDateId = _ids.GetDateChunkId(month),
        .VersionRequested = std::max(config.GetVersionForChunk(chunkId), config.versionDefault),
        .VersionDefault = config.versionDefault,
        .Index = index,
        .DateTime = month,
    };
    for (const IProviderPathChunk* path : _paths) {
        request.Paths[path->KeyPath()] = path->GetPath(request.ChunkDateId);
    }
    return request;
}

}  // namespace jigsaw::inline features
