#pragma once

#include <cstddef>
#include <vector>

namespace jigsaw::inline engine {

/// Holds the objects of `EngineLocal`. The `Runtime` owns the one that exists.
class EngineLocals {
public:
    struct Kind {
        std::size_t slot;
        void* (*create)();
        void (*destroy)(void*);
    };

    EngineLocals();
    EngineLocals(const EngineLocals&) = delete;
    EngineLocals& operator=(const EngineLocals&) = delete;
    ~EngineLocals();

    /// Destroys the objects, the youngest first, and those that their destructors bring about.
    void Clear();

    /// Whether a runtime exists, so that `EngineLocal` can be used.
    static bool Exists();
    static std::size_t NewSlot();
    static void* Find(const Kind& kind);
    static void* FindOrCreate(const Kind& kind);

    template <class T>
    static const Kind& KindOf() {
        static const Kind kind{NewSlot(), []() -> void* { return new T(); },
                               [](void* object) { delete static_cast<T*>(object); }};
        return kind;
    }

private:
    std::vector<void*> _slots;
    std::vector<const Kind*> _created;
};

/// The running engine's one `T`, made on first use and destroyed with the `Runtime`. It takes the place of
/// a static, so that a restarted game inherits nothing. Main thread only; throws when no runtime exists.
template <class T>
T& EngineLocal() {
    return *static_cast<T*>(EngineLocals::FindOrCreate(EngineLocals::KindOf<T>()));
}

/// The same without making it, for destructors: null when it, or the runtime, does not exist.
template <class T>
T* FindEngineLocal() {
    return static_cast<T*>(EngineLocals::Find(EngineLocals::KindOf<T>()));
}

}  // namespace jigsaw::inline engine
