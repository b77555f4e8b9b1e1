#pragma once

#include <functional>
#include <utility>

namespace jigsaw::inline engine {

/// Undoes a registration, once: on `Dispose`, on assignment or on destruction. It may outlive its source.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> undo) : _undo(std::move(undo)) {}
    Subscription(Subscription&& other) noexcept : _undo(std::exchange(other._undo, nullptr)) {}
    ~Subscription() { Dispose(); }

    Subscription& operator=(Subscription&& other) noexcept {
        const Subscription replaced(std::exchange(_undo, std::exchange(other._undo, nullptr)));
        return *this;
    }

    void Dispose() {
        if (const auto undo = std::exchange(_undo, nullptr)) undo();
    }

    /// Leaves the registration in place for as long as its source lives.
    void Detach() { _undo = nullptr; }

    /// Hands the undoing over to the caller.
    std::function<void()> Release() { return std::exchange(_undo, nullptr); }

    explicit operator bool() const { return static_cast<bool>(_undo); }

private:
    std::function<void()> _undo;
};

}  // namespace jigsaw::inline engine
