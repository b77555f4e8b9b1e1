#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace jigsaw::inline engine {

/// The `to` part of `object`, which is of type `from`. Null unless `to` is `from` itself or one of its
/// public, unambiguous bases. No list of bases is declared anywhere: the compiler's type information has
/// them.
void* Upcast(void* object, const std::type_info& from, const std::type_info& to);

/// Whether `Upcast` would succeed.
bool IsAssignable(const std::type_info& from, const std::type_info& to);

/// A pointer that remembers the real type of its object. It owns nothing.
struct ObjectRef {
    void* address = nullptr;
    const std::type_info* type = &typeid(void);

    /// Refers to the whole object, also when given one of its polymorphic bases.
    template <class T>
    static ObjectRef Of(T* object) {
        auto* changeable = const_cast<std::remove_const_t<T>*>(object);
        if constexpr (std::is_polymorphic_v<T>) {
            if (object) return {dynamic_cast<void*>(changeable), &typeid(*object)};
        }
        return {changeable, &typeid(T)};
    }

    /// Null when the object is not a `T`.
    template <class T>
    T* As() const {
        return static_cast<T*>(Upcast(address, *type, typeid(T)));
    }

    explicit operator bool() const { return address != nullptr; }
};

/// A shared object of any type.
class SharedObject {
public:
    SharedObject() = default;
    SharedObject(std::shared_ptr<void> object, const std::type_info& type)
        : _object(std::move(object)), _type(&type) {}

    template <class T>
    SharedObject(const std::shared_ptr<T>& object) {
        const ObjectRef whole = ObjectRef::Of(object.get());
        _object = {object, whole.address};
        _type = whole.type;
    }

    /// Null when the object is not a `T`.
    template <class T>
    std::shared_ptr<T> As() const {
        T* part = Ref().As<T>();
        return part ? std::shared_ptr<T>(_object, part) : nullptr;
    }

    ObjectRef Ref() const { return {_object.get(), _type}; }
    const std::shared_ptr<void>& Pointer() const { return _object; }
    const std::type_info& Type() const { return *_type; }

    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const SharedObject& other) const { return _object == other._object; }

private:
    std::shared_ptr<void> _object;
    const std::type_info* _type = &typeid(void);
};

}  // namespace jigsaw::inline engine
