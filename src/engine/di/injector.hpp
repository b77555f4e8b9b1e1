#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace jigsaw::inline engine {

class Container;
class Injector;

/// Names a type, even one that is only forward-declared.
class TypeKey {
public:
    template <class T>
    static TypeKey Of() {
        return TypeKey(typeid(std::remove_cv_t<T>*));
    }

    const std::type_info& Info() const;

private:
    explicit TypeKey(const std::type_info& pointer) : _pointer(&pointer) {}

    const std::type_info* _pointer;
};

/// An object that an asset makes, and which therefore takes its services after construction:
///
///     void Inject(Injector& inject) override { inject(_audio, _wallet); }
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Injector&) {}
};

namespace di_detail {
[[noreturn]] void ThrowNotInjected(TypeKey type);
}

/// A required service of an `IInjectable`. Throws when followed before the injection.
template <class T>
class Dependency {
public:
    T& operator*() const {
        if (!_service) di_detail::ThrowNotInjected(TypeKey::Of<T>());
        return *_service;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return _service != nullptr; }

private:
    friend class Injector;
    T* _service = nullptr;
};

/// Hands out a container's services on behalf of one consumer.
class Injector {
public:
    Injector(Container& container, const std::type_info* consumer)
        : _container(&container), _consumer(consumer) {}

    /// Fills each field: `Dependency<T>` is required, `T*` optional, `std::vector<T*>` every binding.
    template <class... Fields>
    void operator()(Fields&... fields) const {
        (Fill(fields), ...);
    }

    template <class T>
    T& Required() const {
        return *static_cast<T*>(Find(TypeKey::Of<T>(), true));
    }

    template <class T>
    T* Optional() const {
        return static_cast<T*>(Find(TypeKey::Of<T>(), false));
    }

    template <class T>
    std::shared_ptr<T> Shared() const {
        return std::static_pointer_cast<T>(Share(TypeKey::Of<T>()));
    }

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> services;
        for (void* service : FindAll(TypeKey::Of<T>())) services.push_back(static_cast<T*>(service));
        return services;
    }

protected:
    void* Find(TypeKey contract, bool required) const;
    std::shared_ptr<void> Share(TypeKey contract) const;
    std::vector<void*> FindAll(TypeKey contract) const;

    Container* _container;
    const std::type_info* _consumer;

private:
    template <class T>
    void Fill(Dependency<T>& field) const {
        field._service = &Required<T>();
    }
    template <class T>
    void Fill(T*& field) const {
        field = Optional<T>();
    }
    template <class T>
    void Fill(std::vector<T*>& field) const {
        field = All<T>();
    }
};

/// A constructor dependency that is resolved at its first use, for services that really need each other.
/// The service may be younger than its consumer, so a destructor must not follow it.
template <class T>
class Lazy {
public:
    explicit Lazy(const Injector& injector) : _injector(injector) {}

    T& operator*() const {
        if (!_service) _service = &_injector.Required<T>();
        return *_service;
    }
    T* operator->() const { return &**this; }

private:
    Injector _injector;
    mutable T* _service = nullptr;
};

}  // namespace jigsaw::inline engine
