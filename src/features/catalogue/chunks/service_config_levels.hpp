// The front of the level catalogue.
#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "features/catalogue/chunks/consumer_config_level.hpp"
#include "features/catalogue/chunks/service_load_chunk.hpp"

namespace jigsaw::inline features {

/// The ids of a received chunk's levels, in document order, a duplicated id as often as it stands. The chunk
/// is looked up at each walk, so a sequence obtained before its chunk arrived yields the levels afterwards;
/// it yields none while no such chunk is held. It reads the registry that made it, and lasts as long as that.
class LevelsInChunk {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        Iterator() = default;
        explicit Iterator(SharedChunk chunk) : _chunk(std::move(chunk)) { Settle(); }

        const std::string& operator*() const { return _chunk->Configs[_index]->Id(); }
        const std::string* operator->() const { return &**this; }
        Iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const {
            return _chunk == other._chunk && _index == other._index;
        }

    private:
        /// Past the last level the walk becomes the end.
        void Settle() {
            if (_chunk && _index < _chunk->Configs.size()) return;
            _chunk = nullptr;
            _index = 0;
        }

        SharedChunk _chunk;
        std::size_t _index = 0;
    };

    LevelsInChunk(const IContainerChunksReceived& received, std::string chunkId)
        : _received(received), _chunkId(std::move(chunkId)) {}

    Iterator begin() const { return Iterator(_received.GetChunkReceived(_chunkId)); }
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

private:
    const IContainerChunksReceived& _received;
    std::string _chunkId;
};

/// Every received chunk, read from the registry as it stands when walked.
using ReceivedChunks =
    std::ranges::elements_view<std::ranges::ref_view<const OrderedMap<std::string, SharedChunk>>, 1>;

class IServiceConfigLevels {
public:
    virtual ~IServiceConfigLevels() = default;

    /// Loads the chunks of each level type and hands their levels to the consumers. It never fails.
    virtual Task<> TryUpdateConfigLevels(OptionsLoadConfigLevels options) = 0;

    virtual LevelsInChunk GetLevelsInChunk(std::string_view chunkId) const = 0;
    virtual ReceivedChunks GetReceivedChunks() const = 0;

    /// After each update: the local one, and the one with downloads, which may end after start-up has.
    Event<> OnUpdatedConfig;
};

class ServiceConfigLevels final : public IServiceConfigLevels, public Owner {
public:
    ServiceConfigLevels(std::vector<IConsumerConfigLevel*> consumers, IServiceLoadChunksRequested& loader,
                        IContainerChunksReceived& received, std::vector<IProviderChunksRequests*> providers)
        : _consumers(std::move(consumers)),
          _loader(loader),
          _received(received),
          _providers(std::move(providers)) {}

    Task<> TryUpdateConfigLevels(OptionsLoadConfigLevels options) override;
    LevelsInChunk GetLevelsInChunk(std::string_view chunkId) const override {
        return {_received, std::string(chunkId)};
    }
    ReceivedChunks GetReceivedChunks() const override {
        return ReceivedChunks(std::views::all(_received.GetReceivedChunks()));
    }

private:
    Task<> UpdateLevelType(IProviderChunksRequests* provider, OptionsLoadConfigLevels options);
    void Consume(const ModelChunk& chunk);

    std::vector<IConsumerConfigLevel*> _consumers;
    IServiceLoadChunksRequested& _loader;
    IContainerChunksReceived& _received;
    std::vector<IProviderChunksRequests*> _providers;
};

}  // namespace jigsaw::inline features
