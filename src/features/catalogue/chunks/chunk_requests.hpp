// Which monthly chunks of the catalogue the game asks for, and where each may be found.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline storage {
class IProviderFilesPath;
}

namespace jigsaw::inline features {

struct KeyChunkPath {
    static constexpr std::string_view File = "file";
    static constexpr std::string_view Server = "server";
    static constexpr std::string_view Resources = "resources";
};

/// The months of one level type, and their names.
struct ConfigChunksContent {
    bool shouldStartChunksFromNow = false;
    int countFutureChunks = 0;
    std::string dateTimeFirstChunk;
    std::string formatDateTimeFirstChunk = "dd-MM-yyyy";
    /// {0} is the month id.
    std::string chunkIdTemplate;
    /// The date pattern of the month id.
    std::string dateChunkIdTemplate = "MM_yy";
};

/// The remote setting of one level type.
struct ConfigLevelsContent {
    /// {0} is the month id. Empty for no downloads.
    std::string templatePathChunkRemote;
    /// What every chunk counts as at least.
    int versionDefault = 0;
    /// By chunk id. Raising one is how a chunk that players have cached is replaced.
    OrderedMap<std::string, int> versionsChunks;

    int GetVersionForChunk(std::string_view chunkId) const { return versionsChunks.GetOr(chunkId, 0); }
    static void Describe(Fields<ConfigLevelsContent>& fields);
};

struct RequestChunk {
    std::string LevelType;
    std::string ChunkId;      ///< "regular_04_24"
    std::string ChunkDateId;  ///< "04_24"
    int VersionRequested = 0;
    int VersionDefault = 0;
    /// The month's position among those of its level type.
    int Index = 0;
    jigsaw::DateTime DateTime;
    /// By `KeyChunkPath`.
    OrderedMap<std::string, std::string> Paths;

    /// Empty when that source has no place for the chunk.
    std::string GetPath(std::string_view key) const { return Paths.GetOr(key, {}); }
};

/// The first and the last month that are asked for.
class IProviderChunksDateTimes {
public:
    virtual ~IProviderChunksDateTimes() = default;

    /// Throws std::invalid_argument when the first month does not match its format.
    virtual DateTime GetDateTimeSince() const = 0;
    virtual DateTime GetDateTimeUntil() const = 0;
};

class ProviderChunksDateTimes final : public IProviderChunksDateTimes {
public:
    ProviderChunksDateTimes(ConfigChunksContent config, IProviderTime& providerTime)
        : _config(std::move(config)), _providerTime(providerTime) {}

    /// The configured first month is read once.
    DateTime GetDateTimeSince() const override;
    DateTime GetDateTimeUntil() const override;

private:
    DateTime CurrentMonth() const;

    ConfigChunksContent _config;
    IProviderTime& _providerTime;
    mutable std::optional<DateTime> _dateTimeFirstChunk;
};

/// The names of a month: its chunk id and its month id.
class IProviderChunkIdFromDateTime {
public:
    virtual ~IProviderChunkIdFromDateTime() = default;
    virtual std::string GetChunkId(DateTime month) const = 0;
    virtual std::string GetDateChunkId(DateTime month) const = 0;
};

class ProviderChunkIdFromDateTime final : public IProviderChunkIdFromDateTime {
public:
    explicit ProviderChunkIdFromDateTime(ConfigChunksContent config) : _config(std::move(config)) {}

    std::string GetChunkId(DateTime month) const override;
    std::string GetDateChunkId(DateTime month) const override;

private:
    ConfigChunksContent _config;
};

/// Knows where one source keeps a month's chunk.
class IProviderPathChunk {
public:
    virtual ~IProviderPathChunk() = default;
    virtual std::string_view KeyPath() const = 0;
    virtual std::string GetPath(std::string_view chunkDateId) const = 0;
};

/// A malformed template is logged and gives no URL, so that it cannot take the local chunks with it.
class ProviderPathChunkRemoteTemplate final : public IProviderPathChunk {
public:
    explicit ProviderPathChunkRemoteTemplate(IProviderValue<ConfigLevelsContent>& config) : _config(config) {}

    std::string_view KeyPath() const override { return KeyChunkPath::Server; }
    std::string GetPath(std::string_view chunkDateId) const override;

private:
    IProviderValue<ConfigLevelsContent>& _config;
};

class ProviderPathChunkFormat final : public IProviderPathChunk {
public:
    explicit ProviderPathChunkFormat(std::string pathFormat) : _pathFormat(std::move(pathFormat)) {}

    std::string_view KeyPath() const override { return KeyChunkPath::Resources; }
    std::string GetPath(std::string_view chunkDateId) const override;

private:
    std::string _pathFormat;
};

/// Where a source under the application's files keeps the chunks: {0} is the files root, {1} the month id.
struct ConfigPathChunkFormatPersistent {
    std::string KeyPath;
    std::string PathFormat;
};

class ProviderPathChunkFormatPersistent final : public IProviderPathChunk {
public:
    ProviderPathChunkFormatPersistent(ConfigPathChunkFormatPersistent config, IProviderFilesPath& filesPath)
        : _config(std::move(config)), _filesPath(filesPath) {}

    std::string_view KeyPath() const override { return _config.KeyPath; }
    std::string GetPath(std::string_view chunkDateId) const override;

private:
    ConfigPathChunkFormatPersistent _config;
    IProviderFilesPath& _filesPath;
};

/// A sequence of requests made as the walk reaches them. Each walk starts afresh: `Walk` gives the function
/// that makes its next request, or none at the end. Starting a walk and taking a step may throw.
class ChunkRequests {
public:
    using Next = std::function<std::optional<RequestChunk>()>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = RequestChunk;
        using difference_type = std::ptrdiff_t;
        using pointer = const RequestChunk*;
        using reference = const RequestChunk&;

        Iterator() = default;
        explicit Iterator(Next next) : _next(std::move(next)) { ++*this; }

        const RequestChunk& operator*() const { return *_request; }
        const RequestChunk* operator->() const { return &*_request; }
        Iterator& operator++() {
            _request = _next();
            if (!_request) _next = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        /// Only the end is compared with.
        bool operator==(const Iterator& other) const { return !_request && !other._request; }

    private:
        Next _next;
        std::optional<RequestChunk> _request;
    };

    explicit ChunkRequests(std::function<Next()> walk) : _walk(std::move(walk)) {}

    Iterator begin() const { return Iterator(_walk()); }
    Iterator end() const { return {}; }

private:
    std::function<Next()> _walk;
};

/// There is one for each level type.
class IProviderChunksRequests {
public:
    virtual ~IProviderChunksRequests() = default;

    /// Oldest first. Each walk reads the clock and the remote setting as it goes, and the first month is
    /// always there. It reads the provider that made it, and lasts as long as that.
    virtual ChunkRequests GetRequestedChunks() const = 0;
};

class ProviderChunksRequestsFromDates final : public IProviderChunksRequests {
public:
    ProviderChunksRequestsFromDates(std::string levelType, IProviderChunkIdFromDateTime& ids,
                                    IProviderChunksDateTimes& dateTimes,
                                    IProviderValue<ConfigLevelsContent>& config,
                                    std::vector<IProviderPathChunk*> paths)
        : _levelType(std::move(levelType)),
          _ids(ids),
          _dateTimes(dateTimes),
          _config(config),
          _paths(std::move(paths)) {}

    ChunkRequests GetRequestedChunks() const override;

private:
    RequestChunk CreateChunk(DateTime month, int index) const;

    std::string _levelType;
    IProviderChunkIdFromDateTime& _ids;
    IProviderChunksDateTimes& _dateTimes;
    IProviderValue<ConfigLevelsContent>& _config;
    std::vector<IProviderPathChunk*> _paths;
};

}  // namespace jigsaw::inline features
