/*
 * Runs jobs on threads that are started on demand and hands each finished job to the main thread,
 * where its task ends. The list of queues and the global hold flag have no lock and belong to the
 * main thread; a queue's jobs, counters and flags are guarded by its mutex. Workers and `Drain`
 * wait on the same condition variable, which is why changes wake everyone.
 */
#include "engine/task/workers.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline engine {
namespace {

// Set during static initialisation, so it names the thread that performs it.
const std::thread::id mainThread = std::this_thread::get_id();

// Touched by the main thread only.
std::vector<WorkQueue*> queues;
bool areHeldBack = false;

struct Pool {
    WorkQueue queue{3};
};

}  // namespace

struct WorkQueue::Threads {
    struct Job {
        std::shared_ptr<TaskState> state;
        std::function<void()> work;
        std::exception_ptr error;
    };

    std::size_t limit = 1;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::size_t running = 0;
    bool isHeldBack = areHeldBack;
    bool isStopping = false;
    // Declared last, so the threads are joined before the mutex, the condition variable and the
    // jobs are destroyed.
    std::vector<std::jthread> started;

    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return isStopping || (!isHeldBack && !jobs.empty()); });
            // Jobs still queued would be left undone, so the destructor drains before it sets this
            // flag.
            if (isStopping) return;
            auto job = std::make_shared<Job>(std::move(jobs.front()));
            jobs.pop_front();
            ++running;

            lock.unlock();
            try {
                job->work();
            } catch (...) {
                job->error = std::current_exception();
            }
            // Posted before `running` drops, so once `Drain` returns, the endings of all its jobs
            // are already queued. Moving the pointer leaves the worker no share in the job, whose
            // captures then die with the posted action.
            PostToMain([job = std::move(job)] { job->state->Finish(job->error); });
            lock.lock();

            --running;
            changed.notify_all();
        }
    }

    void Set(bool& flag, bool value) {
        const std::scoped_lock lock(mutex);
        flag = value;
        changed.notify_all();
    }
};

bool IsMainThread() {
    return std::this_thread::get_id() == mainThread;
}

WorkQueue::WorkQueue(int threads) : _threads(std::make_unique<Threads>()) {
    _threads->limit = threads;
    queues.push_back(this);
}

WorkQueue::~WorkQueue() {
    Drain();
    _threads->Set(_threads->isStopping, true);
    std::erase(queues, this);
}

void WorkQueue::Enqueue(std::shared_ptr<TaskState> state, std::function<void()> work) {
    Threads& threads = *_threads;
    const std::scoped_lock lock(threads.mutex);
    threads.jobs.push_back({std::move(state), std::move(work)});
    // With a limit of 3, one job running and one just queued, two threads are wanted; a second
    // starts only if one exists so far.
    if (threads.started.size() < std::min(threads.limit, threads.running + threads.jobs.size())) {
        threads.started.emplace_back(&Threads::Work, &threads);
    }
    threads.changed.notify_all();
}

void WorkQueue::Drain() {
    Threads& threads = *_threads;
    std::unique_lock lock(threads.mutex);
    if (std::exchange(threads.isHeldBack, false)) threads.changed.notify_all();
    // A job must not drain its own queue: it counts as running, so the wait would never end.
    threads.changed.wait(lock, [&] { return threads.jobs.empty() && threads.running == 0; });
    threads.isHeldBack = areHeldBack;
}

void WorkQueue::SettleAll() {
    if (areHeldBack) return;
    for (WorkQueue* queue : queues) queue->Drain();
}

void WorkQueue::HoldBackAll(bool held) {
    areHeldBack = held;
    for (WorkQueue* queue : queues) queue->_threads->Set(queue->_threads->isHeldBack, held);
}

WorkQueue& SharedWorkers() {
    return EngineLocal<Pool>().queue;
}

}  // namespace jigsaw::inline engine
