#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/di/construction.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/lifecycle.hpp"

namespace jigsaw::inline engine {

class SharedObject;

/// A missing, ambiguous or circular binding. The message names the chain of consumers that led to it.
class ContainerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace di_detail {

struct Binding;
using Cast = void* (*)(void*);
using Maker = std::function<std::shared_ptr<void>(Construction&)>;

template <class From, class To>
void* StaticCast(void* object) {
    static_assert(std::is_base_of_v<To, From> || std::is_same_v<To, From>, "Not a contract of this class");
    return static_cast<To*>(static_cast<From*>(object));
}

void AddContract(Binding& binding, TypeKey contract, Cast cast);
void AddConsumer(Binding& binding, TypeKey consumer);
void AddArgument(Binding& binding, Argument argument);
void SetNonLazy(Binding& binding);
void SetTransient(Binding& binding);

}  // namespace di_detail

/// Refines a binding. Left alone, a binding is one instance, made at its first use and offered as a `T`.
template <class T>
class Binder {
public:
    explicit Binder(di_detail::Binding& binding) : _binding(&binding) {}

    /// Offers the instance under these contracts instead; list `T` to keep it among them.
    template <class... Contracts>
    Binder As() const {
        (di_detail::AddContract(*_binding, TypeKey::Of<Contracts>(), &di_detail::StaticCast<T, Contracts>),
         ...);
        return *this;
    }

    /// Constructor arguments, matched by type and, among equal types, in order. Values are copied;
    /// pass an object as a pointer, a `std::ref`, a `Handle` or a `std::shared_ptr`.
    template <class... Arguments>
    Binder WithArguments(Arguments... arguments) const {
        (di_detail::AddArgument(*_binding, di_detail::MakeArgument(std::move(arguments))), ...);
        return *this;
    }

    /// Only these classes, and those derived from them, get it. For them it beats a general binding.
    template <class... Consumers>
    Binder OnlyFor() const {
        (di_detail::AddConsumer(*_binding, TypeKey::Of<Consumers>()), ...);
        return *this;
    }

    /// Made when the container is built, whether or not anybody asks for it.
    Binder NonLazy() const {
        di_detail::SetNonLazy(*_binding);
        return *this;
    }

    /// Every consumer gets an instance of its own.
    Binder Transient() const {
        di_detail::SetTransient(*_binding);
        return *this;
    }

private:
    di_detail::Binding* _binding;
};

/// Makes services on demand, owns them, and destroys them in reverse order. See docs/container.md.
class Container final : public Owner {
public:
    /// What is not bound here is looked up in `parent`, which disposes its children before itself.
    explicit Container(Container* parent = nullptr);
    ~Container();

    Container* Parent() const;

    /// Binds a class whose dependencies are the parameters of its constructor.
    template <class T>
    Binder<T> Bind() {
        return Binder<T>(AddClass(TypeKey::Of<T>(), &di_detail::Construct<T>));
    }

    /// Binds an object that outlives the container.
    template <class T>
    Binder<T> BindInstance(T& instance) {
        static_assert(!di_detail::IsA<std::remove_const_t<T>, Handle>, "Bind the object: *handle");
        return Binder<T>(AddInstance(TypeKey::Of<T>(), di_detail::Borrow(&instance)));
    }

    /// Binds an object of which the container keeps a share.
    template <class T>
    Binder<T> BindInstance(std::shared_ptr<T> instance) {
        return Binder<T>(AddInstance(TypeKey::Of<T>(), Erase(std::move(instance))));
    }

    /// Binds what `make(Container&)` returns: a `std::shared_ptr<T>`, or a `T&` that somebody else owns.
    template <class T, class Make>
    Binder<T> BindMethod(Make make) {
        return Binder<T>(AddMethod(TypeKey::Of<T>(), [make](di_detail::Construction& construction) {
            if constexpr (std::is_reference_v<decltype(make(construction.Creator()))>) {
                T& instance = make(construction.Creator());
                return di_detail::Borrow(&instance);
            } else {
                return Erase(std::shared_ptr<T>(make(construction.Creator())));
            }
        }));
    }

    /// Binds the `T` of a private child container that `install` fills.
    template <class T>
    Binder<T> BindSubContainer(std::function<void(Container&)> install) {
        return Binder<T>(AddSubContainer(TypeKey::Of<T>(), std::move(install)));
    }

    /// A private child container that exports nothing: its initialisables, tickables and disposables
    /// run with this container's, at this place in the binding order.
    void InstallSubContainer(std::function<void(Container&)> install);

    /// Injects `object` when the container is built.
    void QueueForInject(IInjectable& object);

    /// Fills the sub-containers, injects what is queued and makes the non-lazy bindings. Once only.
    void Build();
    /// Builds if need be, calls the initialisables and begins to tick. Once only.
    void Start();
    /// Stops the children, calls the disposables and ends the services' lifetimes, but frees nothing.
    void Stop();
    /// Stops, then destroys the children's services and its own. The destructor does it too.
    void Dispose();

    template <class T>
    T& Resolve() {
        return Injector(*this, nullptr).Required<T>();
    }

    template <class T>
    T* TryResolve() {
        return Injector(*this, nullptr).Optional<T>();
    }

    template <class T>
    std::shared_ptr<T> ResolveShared() {
        return Injector(*this, nullptr).Shared<T>();
    }

    /// This container's bindings in binding order, then its parent's.
    template <class T>
    std::vector<T*> ResolveAll() {
        return Injector(*this, nullptr).All<T>();
    }

    template <class T>
    bool HasBinding() const {
        return HasBinding(TypeKey::Of<T>());
    }

    /// The bound class with this bare name, or null when it is not a `T`. Throws when none is bound.
    template <class T>
    T* ResolveByName(std::string_view className) {
        return static_cast<T*>(ResolveByName(className, TypeKey::Of<T>()));
    }

    void* ResolveByName(std::string_view className, TypeKey contract);
    bool HasBindingNamed(std::string_view className) const;

    /// Makes the bound class with this bare name afresh for the caller, from this container's services.
    SharedObject InstantiateByName(std::string_view className);

    /// Makes an object that is not bound and belongs to the caller. Arguments as in `WithArguments`.
    template <class T, class... Arguments>
    std::shared_ptr<T> Instantiate(Arguments... arguments) {
        return std::static_pointer_cast<T>(InstantiateClass(
            TypeKey::Of<T>(), &di_detail::Construct<T>, {di_detail::MakeArgument(std::move(arguments))...}));
    }

    /// Makes every `T` of this container, not of its parent, afresh for the caller, in binding order.
    /// `offered` goes to the constructors that ask for it.
    template <class T, class Offered>
    std::vector<std::shared_ptr<T>> InstantiateAll(Offered& offered) {
        std::vector<std::shared_ptr<T>> objects;
        for (auto& object : InstantiateBindings(TypeKey::Of<T>(), di_detail::MakeArgument(&offered))) {
            objects.push_back(std::static_pointer_cast<T>(object));
        }
        return objects;
    }

    void Inject(IInjectable& object);

    /// Makes the instance of every binding here and in the sub-containers, as a consumer would, and returns
    /// why each one that cannot be made fails. For checking that a whole game's wiring holds. What is offered
    /// as one of `Skipped` is left out: what its user makes afresh with `InstantiateAll`, say.
    template <class... Skipped>
    std::vector<std::string> MakeEveryBinding() {
        return MakeEveryBinding({TypeKey::Of<Skipped>()...});
    }

private:
    friend class Injector;
    friend class di_detail::Construction;
    class Core;

    template <class T>
    static std::shared_ptr<void> Erase(std::shared_ptr<T> object) {
        return std::const_pointer_cast<std::remove_const_t<T>>(std::move(object));
    }

    di_detail::Binding& AddClass(TypeKey type, di_detail::Constructor construct);
    di_detail::Binding& AddMethod(TypeKey type, di_detail::Maker make);
    di_detail::Binding& AddInstance(TypeKey type, std::shared_ptr<void> instance);
    di_detail::Binding& AddSubContainer(TypeKey type, std::function<void(Container&)> install);
    bool HasBinding(TypeKey contract) const;
    std::shared_ptr<void> InstantiateClass(TypeKey type, di_detail::Constructor construct,
                                           std::vector<di_detail::Argument> arguments);
    std::vector<std::shared_ptr<void>> InstantiateBindings(TypeKey contract, di_detail::Argument offered);
    std::vector<std::string> MakeEveryBinding(const std::vector<TypeKey>& skipped);

    std::unique_ptr<Core> _core;
};

}  // namespace jigsaw::inline engine
