#include "services/audio_localization/audio/service_audio_queue.hpp"

#include "app/support/random_selection.hpp"
#include "engine/core/errors.hpp"

namespace jigsaw::inline services {
namespace {

AudioQueue InOrder(const IGroupAudio& group) {
    AudioQueue queue;
    for (const ContainerAudio& audio : group.GetContainersAudio()) queue.push_back(&audio);
    return queue;
}

AudioQueue Shuffled(const IGroupAudio& group) {
    AudioQueue queue = InOrder(group);
    Shuffle(queue);
    return queue;
}

}  // namespace

AudioQueue StrategyFillQueueAsIs::FillQueueWithGroup(const std::string&, const IGroupAudio& group) {
    return InOrder(group);
}

AudioQueue StrategyFillQueueShuffle::FillQueueWithGroup(const std::string&, const IGroupAudio& group) {
    return Shuffled(group);
}

AudioQueue StrategyFillQueueShuffleSession::FillQueueWithGroup(const std::string& keyGroup,
                                                               const IGroupAudio& group) {
    AudioQueue& order = _shuffleAudio[keyGroup];
    if (order.size() != group.GetContainersAudio().size()) order = Shuffled(group);
    return order;
}

const ContainerAudio* ContainerAudioGroupQueue::GetNextAudio() {
    if (_queue.empty()) return nullptr;
    const ContainerAudio* next = _queue.front();
    _queue.pop_front();
    return next;
}

ContainerAudioGroupQueue& ServiceAudioQueue::GetOrCreateContainerQueue(const std::string& keyGroup,
                                                                       const IGroupAudio& group,
                                                                       const InfoType& keyStrategyQueue) {
    if (const auto found = _groupQueues.find(keyGroup); found != _groupQueues.end()) return found->second;

    IStrategyFillQueue* strategy = _providerResolveStrategyQueue.Resolve(keyStrategyQueue);
    if (!strategy) throw NullError("The playlist " + keyGroup + " has no fill strategy");
    return _groupQueues.try_emplace(keyGroup, keyGroup, group, *strategy).first->second;
}

}  // namespace jigsaw::inline services
