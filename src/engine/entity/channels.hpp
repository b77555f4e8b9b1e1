#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace jigsaw::inline engine {

namespace ecs_detail {

class Channel {
public:
    virtual ~Channel() = default;
    virtual void EndFrame() {}
};

}  // namespace ecs_detail

/// A world's queue of one type of request. Requests wait, in order, until they are consumed.
template <class T>
class EcsRequest final : public ecs_detail::Channel {
public:
    /// Takes each request out of the queue as the loop reaches it, so a `break` leaves the rest.
    class Consumer {
    public:
        explicit Consumer(EcsRequest& channel) : _channel(channel), _remaining(channel.Count()) {}

        struct Iterator {
            Consumer& consumer;

            T& operator*() const { return *consumer._current; }
            void operator++() const { consumer.Advance(); }
            bool operator==(std::default_sentinel_t) const { return !consumer._current; }
        };

        Iterator begin() {
            Advance();
            return {*this};
        }
        std::default_sentinel_t end() const { return {}; }

    private:
        void Advance() {
            _current.reset();
            if (_remaining-- > 0 && !_channel.IsEmpty()) _channel.PopInto(_current);
        }

        EcsRequest& _channel;
        int _remaining;
        std::optional<T> _current;
    };

    void Publish(T request = {}) { _queue.push_back(std::move(request)); }

    /// For a range-based loop over what waits now. What the loop itself publishes waits for the next one.
    [[nodiscard]] Consumer Consume() { return Consumer(*this); }

    /// Consumes everything and tells whether there was anything.
    bool ConsumeAll() {
        const bool any = !IsEmpty();
        _queue.clear();
        _position = 0;
        return any;
    }

    int Count() const { return static_cast<int>(_queue.size() - _position); }
    bool IsEmpty() const { return Count() == 0; }

private:
    void PopInto(std::optional<T>& into) {
        into.emplace(std::move(_queue[_position++]));
        if (_position == _queue.size()) {
            _queue.clear();
            _position = 0;
        } else if (_position >= CompactedFront && _position * 2 >= _queue.size()) {
            // Also when the queue never runs dry, the consumed front must not grow without end.
            _queue.erase(_queue.begin(), _queue.begin() + std::exchange(_position, 0));
        }
    }

    static constexpr std::size_t CompactedFront = 32;

    std::vector<T> _queue;
    std::size_t _position = 0;
};

/// The events of one type and one frame. It yields copies, so a loop over it may raise more.
template <class T>
class EcsEventList {
public:
    struct Iterator {
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        const EcsEventList* list = nullptr;
        std::size_t index = 0;

        T operator*() const { return list->_events.at(index); }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) { return {list, index++}; }
        bool operator==(const Iterator&) const = default;
    };

    bool IsEmpty() const { return _events.empty(); }
    int Count() const { return static_cast<int>(_events.size()); }
    /// These throw when the list is empty.
    T First() const { return _events.at(0); }
    T Last() const { return _events.at(_events.size() - 1); }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, _events.size()}; }

private:
    template <class>
    friend class EcsWorldEvent;

    std::vector<T> _events;
};

/// A world's events of one type. An event reads as scheduled for the rest of the frame in which it was
/// raised, and as published throughout the next. Any number of systems may read it.
template <class T>
class EcsWorldEvent final : public ecs_detail::Channel {
public:
    void NextFrame(T event = {}) { _scheduled._events.push_back(std::move(event)); }

    const EcsEventList<T>& Scheduled() const { return _scheduled; }
    const EcsEventList<T>& Published() const { return _published; }

private:
    void EndFrame() override {
        _published._events.clear();
        _published._events.swap(_scheduled._events);
    }

    EcsEventList<T> _scheduled;
    EcsEventList<T> _published;
};

}  // namespace jigsaw::inline engine
