// Where each playlist stands. The queues point into the audio configuration, which outlives them.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/values/provider_dynamic_resolve.hpp"
#include "services/audio_localization/audio/config_audio.hpp"

namespace jigsaw::inline services {

using AudioQueue = std::deque<std::shared_ptr<IContainerAudio>>;

class IStrategyFillQueue {
public:
    virtual ~IStrategyFillQueue() = default;

    /// Appends the group's containers to `queue`, in the order in which they are to play.
    virtual void FillQueueWithGroup(const std::string& keyGroup, const IGroupAudio& groupAudio,
                                    AudioQueue& queue) = 0;
};

class StrategyFillQueueAsIs final : public IStrategyFillQueue {
public:
    void FillQueueWithGroup(const std::string& keyGroup, const IGroupAudio& groupAudio,
                            AudioQueue& queue) override;
};

/// A new order every time.
class StrategyFillQueueShuffle final : public IStrategyFillQueue {
public:
    void FillQueueWithGroup(const std::string& keyGroup, const IGroupAudio& groupAudio,
                            AudioQueue& queue) override;
};

/// One order for each group, kept for the whole run, and drawn anew only when the group's size changes.
class StrategyFillQueueShuffleSession final : public IStrategyFillQueue {
public:
    void FillQueueWithGroup(const std::string& keyGroup, const IGroupAudio& groupAudio,
                            AudioQueue& queue) override;

private:
    std::map<std::string, std::vector<std::shared_ptr<IContainerAudio>>> _shuffleAudio;
};

class ContainerAudioGroupQueue {
public:
    ContainerAudioGroupQueue(std::string keyGroup, const IGroupAudio& group, IStrategyFillQueue& strategyFill)
        : _keyGroup(std::move(keyGroup)), _groupAudio(group), _strategyFillQueue(strategyFill) {}

    int Count() const { return static_cast<int>(_queue.size()); }
    void RefillQueue() {
        _queue.clear();
        _strategyFillQueue.FillQueueWithGroup(_keyGroup, _groupAudio, _queue);
    }

    /// Null when the queue is empty.
    std::shared_ptr<IContainerAudio> GetNextAudio();

private:
    std::string _keyGroup;
    const IGroupAudio& _groupAudio;
    IStrategyFillQueue& _strategyFillQueue;
    AudioQueue _queue;
};

/// Keeps the queue of each playlist for the whole run.
class IServiceAudioQueue {
public:
    virtual ~IServiceAudioQueue() = default;

    /// The group and the strategy count only when the key is new. Throws NullError for an unknown strategy.
    virtual ContainerAudioGroupQueue& GerOrCreateContainerQueue(const std::string& keyGroup,
                                                                const IGroupAudio& group,
                                                                const InfoType& keyStrategyQueue) = 0;
};

class ServiceAudioQueue final : public IServiceAudioQueue {
public:
    explicit ServiceAudioQueue(ProviderDynamicResolve<IStrategyFillQueue>& providerResolveStrategyQueue)
        : _providerResolveStrategyQueue(providerResolveStrategyQueue) {}

    ContainerAudioGroupQueue& GerOrCreateContainerQueue(const std::string& keyGroup, const IGroupAudio& group,
                                                        const InfoType& keyStrategyQueue) override;

private:
    ProviderDynamicResolve<IStrategyFillQueue>& _providerResolveStrategyQueue;
    std::map<std::string, ContainerAudioGroupQueue> _groupQueues;
};

}  // namespace jigsaw::inline services
