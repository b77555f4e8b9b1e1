/*
 * Keeps one queue of containers for each playlist and fills it in the order that the playlist's
 * strategy decides. A queue is made at the first request for its key and starts empty, and taking
 * the next container never refills it, so a caller has to use RefillQueue before the first take
 * and again once Count is 0.
 */
#include "services/audio_localization/audio/service_audio_queue.hpp"

#include "app/support/random_selection.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline services {
namespace {

void CopyInto(const IGroupAudio& group, std::vector<std::shared_ptr<IContainerAudio>>& list) {
    list.insert(list.end(), group.GetContainersAudio().begin(), group.GetContainersAudio().end());
}

}  // namespace

void StrategyFillQueueAsIs::FillQueueWithGroup(const std::string&, const IGroupAudio& groupAudio,
                                               AudioQueue& queue) {
    queue.insert(queue.end(), groupAudio.GetContainersAudio().begin(), groupAudio.GetContainersAudio().end());
}

void StrategyFillQueueShuffle::FillQueueWithGroup(const std::string&, const IGroupAudio& groupAudio,
                                                  AudioQueue& queue) {
    // The shuffle works on a pooled copy, so the configured order stays as it is. The list goes
    // back to the pool only after its contents have been appended.
    auto list = PoolList<std::shared_ptr<IContainerAudio>>::Spawn();
    CopyInto(groupAudio, *list);
    ListExtensions::Shuffle(*list);
    queue.insert(queue.end(), list->begin(), list->end());
    PoolList<std::shared_ptr<IContainerAudio>>::Recycle(list);
}

void StrategyFillQueueShuffleSession::FillQueueWithGroup(const std::string& keyGroup,
                                                         const IGroupAudio& groupAudio, AudioQueue& queue) {
    std::vector<std::shared_ptr<IContainerAudio>>& order = _shuffleAudio[keyGroup];
    // A group seen for the first time has an empty order here. With 5 containers, 0 differs from 5
    // and an order is drawn; at later refills 5 equals 5 and the same order is appended again.
    // Only the count is compared, not the containers.
    if (order.size() != groupAudio.GetContainersAudio().size()) {
        std::vector<std::shared_ptr<IContainerAudio>> shuffled;
        CopyInto(groupAudio, shuffled);
        ListExtensions::Shuffle(shuffled);
        order = std::move(shuffled);
    }
    queue.insert(queue.end(), order.begin(), order.end());
}

std::shared_ptr<IContainerAudio> ContainerAudioGroupQueue::GetNextAudio() {
    if (_queue.empty()) return nullptr;
    // Copied before the pop, which destroys the queue's own pointer.
    std::shared_ptr<IContainerAudio> next = _queue.front();
    _queue.pop_front();
    return next;
}

ContainerAudioGroupQueue& ServiceAudioQueue::GerOrCreateContainerQueue(const std::string& keyGroup,
                                                                       const IGroupAudio& group,
                                                                       const InfoType& keyStrategyQueue) {
    // References to map elements stay valid when other playlists are added, so callers may hold on
    // to the result.
    if (const auto found = _groupQueues.find(keyGroup); found != _groupQueues.end()) return found->second;

    IStrategyFillQueue* strategy = _providerResolveStrategyQueue.Resolve(keyStrategyQueue);
    // Thrown before anything is stored, so a later request for the same key resolves again.
    if (!strategy) throw NullError("The playlist " + keyGroup + " has no fill strategy");
    return _groupQueues.try_emplace(keyGroup, keyGroup, group, *strategy).first->second;
}

}  // namespace jigsaw::inline services
