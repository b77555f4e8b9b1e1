#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/pools.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw::inline ui {

/// The callback list of the window framework, held by value in its owner (a button's click, a view model's
/// change, a scroll position). A callback may be registered with a state of the listener's, handed back to it
/// on every call, so that one shared callback serves many registrations instead of a closure each. Entries
/// and lists come from the shared pools and go back to them.
///
/// A call works on a snapshot: a callback added during it waits for the next call, and one removed during it
/// is not called any more, not even later in the same call. A callback may destroy the registry, which ends
/// the call. An exception ends the call too and reaches the caller. Equal callbacks are registered as often
/// as they are added; `Remove` takes out every equal one. A callback whose receiver has ended is never called
/// and not counted: a button that counts callbacks would otherwise take taps that nothing answers.
///
///     button.OnClick.Add(entity, {this, &System::OnClicked});   // calls OnClicked(entity)
template <class... Args>
class CallbackRegistries {
public:
    template <class TState>
    using StateHandler = std::type_identity_t<Callback<TState, Args...>>;

    /// One registration. `Recycle` clears it and hands it back to the pool of its class.
    class RegistryBase : public std::enable_shared_from_this<RegistryBase> {
    public:
        virtual ~RegistryBase() = default;
        virtual void Invoke(Args... args) = 0;
        virtual void Recycle() = 0;
        virtual bool HasEnded() const = 0;

        /// Moves on at each `Recycle`, so that a snapshot or a subscription never reaches the next use.
        std::uint32_t generation = 0;
    };

    class RegistryNoState final : public RegistryBase {
    public:
        Callback<Args...> callback;

        void Invoke(Args... args) override {
            if (callback) callback(std::forward<Args>(args)...);
        }
        void Recycle() override {
            ++this->generation;
            // Dropped last: what it captured may come back to the registry as it goes.
            [[maybe_unused]] const Callback<Args...> dropped = std::exchange(callback, {});
            GiveBack(std::static_pointer_cast<RegistryNoState>(this->shared_from_this()));
        }
        bool HasEnded() const override { return callback.HasEnded(); }
        bool Remove(const Callback<Args...>& other) const { return callback == other; }
    };

    template <class TState>
    class Registry final : public RegistryBase {
    public:
        Callback<TState, Args...> callback;
        TState data{};

        void Invoke(Args... args) override {
            if (callback) callback(data, std::forward<Args>(args)...);
        }
        void Recycle() override {
            ++this->generation;
            [[maybe_unused]] const Callback<TState, Args...> dropped = std::exchange(callback, {});
            [[maybe_unused]] const TState state = std::exchange(data, TState{});
            GiveBack(std::static_pointer_cast<Registry>(this->shared_from_this()));
        }
        bool HasEnded() const override { return callback.HasEnded(); }
        /// The state first, by its own equality.
        bool Remove(const TState& state, const Callback<TState, Args...>& other) const {
            return data == state && callback == other;
        }
    };

    CallbackRegistries() = default;
    /// A registry belongs to its owner: a copy starts empty.
    CallbackRegistries(const CallbackRegistries&) {}
    CallbackRegistries& operator=(const CallbackRegistries&) { return *this; }
    ~CallbackRegistries() { DeInitialize(); }

    void Add(const Callback<Args...>& callback) {
        auto entry = Take<RegistryNoState>();
        entry->callback = callback;
        Append(std::move(entry));
    }

    template <std::equality_comparable TState>
    void Add(TState state, const StateHandler<TState>& callback) {
        auto entry = Take<Registry<TState>>();
        entry->callback = callback;
        entry->data = std::move(state);
        Append(std::move(entry));
    }

    /// Every plain entry with an equal callback; entries with a state stay.
    void Remove(const Callback<Args...>& callback) {
        RemoveWhere([&](RegistryBase& entry) {
            const auto* plain = dynamic_cast<const RegistryNoState*>(&entry);
            return plain && plain->Remove(callback);
        });
    }

    /// Every entry of exactly this state type whose state and callback are equal.
    template <std::equality_comparable TState>
    void Remove(const TState& state, const StateHandler<TState>& callback) {
        RemoveWhere([&](RegistryBase& entry) {
            const auto* withState = dynamic_cast<const Registry<TState>*>(&entry);
            return withState && withState->Remove(state, callback);
        });
    }

    /// Adds a plain callback and hands back its undoing, which takes out this one registration. It may
    /// outlive the registry and be disposed twice.
    Subscription Subscribe(const Callback<Args...>& callback) {
        Add(callback);
        const Slot& added = _list->back();
        return Subscription(
            [list = std::weak_ptr(_list), entry = std::weak_ptr(added.entry), generation = added.generation] {
                const auto held = list.lock();
                const auto registered = entry.lock();
                if (!held || !registered || registered->generation != generation) return;
                for (std::size_t i = 0; i < held->size(); ++i) {
                    if ((*held)[i].entry != registered) continue;
                    held->erase(held->begin() + static_cast<std::ptrdiff_t>(i));
                    registered->Recycle();
                    return;
                }
            });
    }

    void Invoke(Args... args) const {
        if (!_list) return;
        std::shared_ptr<List> snapshot = Take<List>();
        snapshot->assign(_list->begin(), _list->end());
        // Nothing of the registry is touched after a callback, which may have destroyed it.
        const Finally giveBack([&] { GiveBack(std::move(snapshot)); });
        for (const Slot& slot : *snapshot) {
            if (slot.entry->generation == slot.generation) slot.entry->Invoke(args...);
        }
    }

    /// Removes every entry; the list stays.
    void Clear() {
        if (!_list || _list->empty()) return;
        // Taken out first, so that a callback that goes with its entry finds the registry already empty.
        std::shared_ptr<List> removed = Take<List>();
        removed->swap(*_list);
        for (const Slot& slot : *removed) slot.entry->Recycle();
        GiveBack(std::move(removed));
    }

    /// Removes every entry and gives the list back: the registry is as if never used.
    void DeInitialize() {
        if (!_list) return;
        Clear();
        GiveBack(std::exchange(_list, nullptr));
    }

    /// The registered entries, less those whose receiver has ended.
    int Count() const {
        if (!_list) return 0;
        int count = 0;
        for (const Slot& slot : *_list) count += slot.entry->HasEnded() ? 0 : 1;
        return count;
    }

private:
    struct Slot {
        std::shared_ptr<RegistryBase> entry;
        std::uint32_t generation = 0;
    };
    using List = std::vector<Slot>;

    template <class T>
    static std::shared_ptr<T> Take() {
        if (!EngineLocals::Exists()) return std::make_shared<T>();
        if constexpr (std::same_as<T, List>)
            return PoolList<Slot>::Spawn();
        else
            return PoolClass<T>::Spawn();
    }

    template <class T>
    static void GiveBack(std::shared_ptr<T> object) {
        if constexpr (std::same_as<T, List>)
            PoolList<Slot>::RecycleIfRunning(object);
        else
            PoolClass<T>::RecycleIfRunning(object);
    }

    void InitializeInternal() {
        if (!_list) _list = Take<List>();
    }

    void Append(std::shared_ptr<RegistryBase> entry) {
        InitializeInternal();
        // Entries whose receiver has ended can never be called again; they make room for the new one.
        if (_list->size() == _list->capacity()) RemoveWhere([](RegistryBase& old) { return old.HasEnded(); });
        const std::uint32_t generation = entry->generation;
        _list->push_back({std::move(entry), generation});
    }

    template <class Matches>
    void RemoveWhere(const Matches& matches) {
        if (!_list) return;
        for (std::size_t i = 0; i < _list->size();) {
            if (!matches(*(*_list)[i].entry)) {
                ++i;
                continue;
            }
            const std::shared_ptr<RegistryBase> entry = std::move((*_list)[i].entry);
            _list->erase(_list->begin() + static_cast<std::ptrdiff_t>(i));
            entry->Recycle();
        }
    }

    std::shared_ptr<List> _list;  // Taken from the pool by the first `Add`.
};

/// A plain callback as the state of a registration.
using ActionStruct = Callback<>;

}  // namespace jigsaw::inline ui
