/*
 * Turns a list of bindings into live objects: a request is matched to a binding in the nearest
 * container that has one for the consumer, the binding's maker runs, and its constructor arguments
 * send further requests back through the same path. Core holds the state behind Container,
 * Injector and Construction. Finished objects are recorded in one list per host, so a dependency
 * stands before whatever needed it, and teardown walks that list backwards. Bindings are added
 * first, then Build, Start, Stop and Dispose follow, each of the later steps running the earlier
 * one it relies on or guarding itself with a flag.
 */
#include "engine/di/container.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <ranges>
#include <typeindex>
#include <unordered_map>

#include "engine/core/cast.hpp"
#include "engine/core/log.hpp"
#include "engine/core/subscription.hpp"
#include "engine/core/type_name.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {

namespace di_detail {

// One rule for obtaining an object. The Binder fills it in after it was added, so contracts,
// consumers and arguments may still change until the container is first asked.
struct Binding {
    struct Contract {
        const std::type_info* type;
        // Turns the address of the bound class into the address of this contract, which can differ
        // under multiple inheritance.
        Cast cast;
    };

    const std::type_info* type = nullptr;
    /// Empty for a binding that is offered as its own type.
    std::vector<Contract> contracts;
    /// Empty for a binding that everybody gets.
    std::vector<const std::type_info*> consumers;
    std::vector<Argument> arguments;
    bool isNonLazy = false;
    bool isTransient = false;

    Maker make;
    /// The container itself calls the constructor, so the instance is certainly its own to end.
    bool isConstructed = false;
    std::function<void(Container&)> installSubContainer;
    std::unique_ptr<Container> subContainer;

    // Set by Keep unless the binding is transient, and cleared again by Dispose. While it is set,
    // Make is not called for a normal request.
    std::shared_ptr<void> instance;
    bool isBeingMade = false;

    const Contract* FindContract(const std::type_info& contract) const {
        const auto found =
            std::ranges::find_if(contracts, [&](auto& each) { return *each.type == contract; });
        return found == contracts.end() ? nullptr : &*found;
    }

    bool Offers(const std::type_info& contract) const {
        return contracts.empty() ? *type == contract : FindContract(contract) != nullptr;
    }

    // A null consumer, as in a direct Resolve on the container, matches general bindings only.
    bool Serves(const std::type_info* consumer) const {
        const auto covers = [&](auto* allowed) { return consumer && IsAssignable(*consumer, *allowed); };
        return consumers.empty() || std::ranges::any_of(consumers, covers);
    }

    // The result shares ownership with `object` but points at the contract's subobject. If the
    // contract is not listed, the pointer is passed on unchanged, which is right for a binding
    // offered as its own type.
    std::shared_ptr<void> View(const std::shared_ptr<void>& object, const std::type_info& contract) const {
        const Contract* found = FindContract(contract);
        return found ? std::shared_ptr<void>(object, found->cast(object.get())) : object;
    }
};

}  // namespace di_detail

using di_detail::Argument;
using di_detail::Binding;
using di_detail::Construction;

class Container::Core {
public:
    using Object = std::shared_ptr<void>;

    // The whole tree shares its root's chain, so a cycle or an error that crosses containers is
    // still reported with its full path.
    Core(Container& self, Container* parent) : self(self), parent(parent) {
        if (parent) _chain = parent->_core->_chain;
    }

    // The returned reference stays valid when more bindings follow, since a deque does not move
    // its elements on emplace_back. Clearing the index flag makes the next Offering call see the
    // new entry.
    Binding& Add(const std::type_info& type) {
        if (_isBuilt) Fail(fmt::format("{} is bound after its container was built", TypeName(type)));
        _isIndexed = false;
        return bindings.emplace_back(Binding{.type = &type});
    }

    Object Resolve(const std::type_info& contract, const std::type_info* consumer, bool required) {
        // The container is never bound to itself; whoever asks gets the container it asked,
        // without a share in it.
        if (contract == typeid(Container)) return di_detail::Borrow(&self);
        // Nearness goes before specificity: a general binding here hides one in the parent that is
        // reserved for this very consumer.
        for (Core* core = this; core; core = core->ParentCore()) {
            if (Binding* binding = core->Choose(contract, consumer)) return core->Provide(*binding, contract);
        }
        if (required) Fail(fmt::format("No binding for {}", TypeName(contract)));
        return nullptr;
    }

    std::vector<void*> ResolveAll(const std::type_info& contract, const std::type_info* consumer) {
        std::vector<void*> services;
        for (Core* core = this; core; core = core->ParentCore()) {
            for (Binding* binding : core->Offering(contract)) {
                // Here reserved and general bindings both count, with no ambiguity check. The raw
                // pointers stay valid because Keep has stored a share of each object, transient
                // ones included.
                if (binding->Serves(consumer)) services.push_back(core->Provide(*binding, contract).get());
            }
        }
        return services;
    }

    /// The nearest general binding of the class with this name, and the container that holds it.
    std::pair<Core*, Binding*> FindNamed(std::string_view className) {
        for (Core* core = this; core; core = core->ParentCore()) {
            for (Binding& binding : core->bindings) {
                if (binding.consumers.empty() && TypeName(*binding.type) == className)
                    return {core, &binding};
            }
        }
        return {};
    }

    /// The one binding of this container that `consumer` gets, or null.
    Binding* Choose(const std::type_info& contract, const std::type_info* consumer) {
        std::vector<Binding*> matches = Offering(contract);
        std::erase_if(matches, [&](Binding* binding) { return !binding->Serves(consumer); });
        const auto isGeneral = [](Binding* binding) { return binding->consumers.empty(); };
        if (!std::ranges::all_of(matches, isGeneral)) std::erase_if(matches, isGeneral);
        if (matches.size() > 1) {
            Fail(fmt::format("{} is bound to both {} and {}", TypeName(contract), TypeName(*matches[0]->type),
                             TypeName(*matches[1]->type)));
        }
        return matches.empty() ? nullptr : matches.front();
    }

    // Returns a copy, so callers can loop over it while making an object causes the index to be
    // rebuilt.
    std::vector<Binding*> Offering(const std::type_info& contract) {
        // Contracts are added to a binding after it is made, so the index waits for the first question.
        if (!std::exchange(_isIndexed, true)) {
            _byContract.clear();
            for (Binding& binding : bindings) {
                if (binding.contracts.empty()) _byContract[*binding.type].push_back(&binding);
                for (const auto& each : binding.contracts) _byContract[*each.type].push_back(&binding);
            }
        }
        const auto found = _byContract.find(contract);
        return found == _byContract.end() ? std::vector<Binding*>() : found->second;
    }

    Object Provide(Binding& binding, const std::type_info& contract) {
        return binding.View(Instance(binding), contract);
    }

    // Keep runs only after Make returns, and Make has by then kept the dependencies. This puts
    // them earlier in the list of made objects than their consumer.
    Object Instance(Binding& binding) {
        if (binding.instance) return binding.instance;
        Object object = Make(binding, binding.arguments);
        Keep(binding, object);
        return object;
    }

    // A transient object is not cached but is still recorded, so it lives until the host is
    // disposed, however many are made. The list belongs to the host, even when a sub-container's
    // binding is kept.
    void Keep(Binding& binding, Object object) {
        if (!binding.isTransient) binding.instance = object;
        host->_made.push_back({&binding, std::move(object)});
    }

    Object Make(Binding& binding, std::span<const Argument> arguments) {
        // Objects that are already cached never reach this check, so they can still be resolved
        // after Stop.
        if (host->_isEnded) Fail(fmt::format("{} is asked of a disposed container", TypeName(*binding.type)));
        // If A needs B and B needs A, the second request for A fails with "A depends on itself,
        // while making A -> B".
        if (binding.isBeingMade) Fail(fmt::format("{} depends on itself", TypeName(*binding.type)));

        // Leaves before the binding is marked, because the sub-container marks its own binding.
        // Marking both would name the type twice in the chain.
        if (binding.installSubContainer || binding.subContainer) return Export(binding);

        const Making making(*this, binding);
        // Dependencies are looked up from the container that runs Make. For a resolved service
        // that is the one holding its binding, so a service bound in a parent does not see a
        // child's bindings.
        Construction construction(self, *binding.type, arguments);
        Object object = binding.make ? binding.make(construction) : nullptr;
        // Reached when a maker returns null, and also when a bound instance is null or is asked to
        // be made afresh, since such a binding has no maker.
        if (!object) Fail("The binding gives no instance");
        construction.CheckArgumentsTaken();
        return object;
    }

    // The flag is set before any work, so a nested call returns at once and Add refuses bindings
    // from this point on.
    void Build() {
        if (std::exchange(_isBuilt, true)) return;
        // The queue is moved out first, so injecting an object cannot disturb the list being
        // walked.
        for (const Handle<IInjectable>& object : std::exchange(injectQueue, {})) {
            if (object) self.Inject(*object);
        }
        for (Binding& binding : bindings) {
            if (Core* sub = SubContainer(binding)) sub->Build();
            if (binding.isNonLazy) Instance(binding);
        }
    }

    void Start() {
        if (std::exchange(_isStarted, true)) return;
        Build();
        std::vector<IInitializable*> initializables;
        // All three lists are complete before the first Initialize runs, so every initialisable,
        // tickable and disposable already exists by then. Their order follows the bindings, with a
        // sub-container's services at its place.
        Gather(initializables);
        Gather(_tickables);
        Gather(_disposables);

        // An Initialize may end this container. The handle is tested after each call, so that
        // neither the loop nor the tick subscription below touches it afterwards.
        const Handle<Container> alive = &self;
        for (IInitializable* initializable : initializables) {
            initializable->Initialize();
            if (!alive) return;
        }
        if (!_tickables.empty()) _tick = OnFramePhase(FramePhase::Update, {&self, [this] { Tick(); }});
    }

    void Stop() {
        if (std::exchange(_isStopping, true)) return;
        // Newest child first, over a copied list of handles, because stopping one child may remove
        // others from `children`.
        for (const Handle<Container>& child :
             std::vector<Handle<Container>>(children.rbegin(), children.rend())) {
            if (child) child->Stop();
        }
        // Ticking ends before the first Dispose call, so no disposed service is ticked. A
        // container that was never started has no gathered disposables and calls none.
        _tick = {};
        for (IDisposable* disposable : _disposables | std::views::reverse) {
            Guarded([&] { disposable->Dispose(); });
        }

        // Set after the disposables, which may still have objects made. From here Make refuses, so
        // ending lifetimes cannot bring new instances into being.
        _isEnded = true;
        self.EndLifetime();
        for (const auto& [binding, object] : _made | std::views::reverse) {
            // Borrowed objects, makers' results and exported services are passed over. An exported
            // one is recorded twice, under the inner and the outer binding, and only the inner one
            // can carry this flag.
            if (!binding->isConstructed) continue;
            if (auto* owner = ObjectRef{object.get(), binding->type}.As<Owner>()) owner->EndLifetime();
        }
    }

    void Dispose() {
        Stop();
        while (!children.empty()) children.back()->Dispose();
        // Each entry leaves the list before its object goes. The cached share is reset first and
        // `made` drops the last one held here at the end of the pass; a share held elsewhere keeps
        // the object alive.
        while (!_made.empty()) {
            const Made made = std::move(_made.back());
            _made.pop_back();
            made.binding->instance.reset();
        }
        // Children remove themselves here, which is what lets the loop over `children` above
        // finish. Clearing `parent` makes a second Dispose harmless to the parent's list.
        if (parent) std::erase(std::exchange(parent, nullptr)->_core->host->children, &self);
    }

    [[noreturn]] void Fail(std::string message) const {
        const char* separator = ", while making ";
        for (const std::type_info* type : *_chain) {
            message += fmt::format("{}{}", std::exchange(separator, " -> "), TypeName(*type));
        }
        throw ContainerError(message);
    }

    Core* ParentCore() const { return parent ? parent->_core.get() : nullptr; }

    void MakeEvery(const std::vector<const std::type_info*>& skipped, std::vector<std::string>& failures) {
        Build();
        for (Binding& binding : bindings) {
            // What a sub-container exports is one of its own bindings.
            if (Core* sub = SubContainer(binding)) {
                sub->MakeEvery(skipped, failures);
                continue;
            }
            // One listed contract is enough to skip a binding, even if it is offered under others
            // too.
            if (std::ranges::any_of(skipped, [&](auto* type) { return binding.Offers(*type); })) continue;
            try {
                Instance(binding);
            } catch (const ContainerError& error) {
                // A ContainerError already names the chain, while other exceptions get the
                // binding's type in front.
                failures.emplace_back(error.what());
            } catch (const std::exception& error) {
                failures.push_back(fmt::format("{}: {}", TypeName(*binding.type), error.what()));
            }
        }
    }

    Container& self;
    Container* parent;
    /// A sub-container's services and its parent's depend on each other, so one container, the host, owns
    /// them all and destroys them in a single reverse order.
    Core* host = this;
    std::vector<Container*> children;
    // Pointers into this deque are held by the index, the made list and each Binder, so elements
    // must not be erased or moved.
    std::deque<Binding> bindings;
    std::vector<Handle<IInjectable>> injectQueue;

    /// Marks a binding as under construction, for cycle detection and error messages.
    class Making {
    public:
        // A scope guard, so the chain and the flag are restored even when a constructor throws.
        // Guards nest, which keeps the chain's pops matched to its pushes.
        Making(Core& core, Binding& binding) : _chain(*core._chain), _binding(binding) {
            _chain.push_back(binding.type);
            binding.isBeingMade = true;
        }
        ~Making() {
            _chain.pop_back();
            _binding.isBeingMade = false;
        }

    private:
        std::vector<const std::type_info*>& _chain;
        Binding& _binding;
    };

private:
    struct Made {
        Binding* binding;
        Object object;
    };

    // Fills the sub-container at the first need, be it a request, Build or Gather. The installer
    // is taken out before it runs, so it runs only once.
    Core* SubContainer(Binding& binding) {
        if (const auto install = std::exchange(binding.installSubContainer, nullptr)) {
            binding.subContainer = std::make_unique<Container>(&self);
            // The constructor has just appended the new container as an ordinary child. It is
            // removed again because the host itself ends and frees its services, and `host` is
            // redirected before `install` so that bound instances are recorded there.
            host->children.pop_back();
            binding.subContainer->_core->host = host;
            install(*binding.subContainer);
        }
        return binding.subContainer ? binding.subContainer->_core.get() : nullptr;
    }

    Object Export(Binding& binding) {
        Core& sub = *SubContainer(binding);
        // With no consumer given, a binding the sub-container reserves for certain classes is not
        // exported.
        Binding* exported = sub.Choose(*binding.type, nullptr);
        if (!exported)
            Fail(fmt::format("The sub-container for {} does not bind it", TypeName(*binding.type)));
        // The pointer already addresses a `*binding.type`, which is what the casts of the outer
        // binding expect.
        return sub.Provide(*exported, *binding.type);
    }

    /// Every `T` of this container and its sub-containers, once each, whoever it is reserved for.
    template <class T>
    void Gather(std::vector<T*>& services) {
        for (Binding& binding : bindings) {
            if (Core* sub = SubContainer(binding)) sub->Gather(services);
            if (!binding.Offers(typeid(T))) continue;
            // This makes the service if it does not exist yet. The static_cast from void is valid
            // because Provide returns the address of the `T` itself.
            auto* service = static_cast<T*>(Provide(binding, typeid(T)).get());
            // A service offered as `T` both inside a sub-container and by the binding that exports
            // it is met twice; the inner position is kept.
            if (std::ranges::find(services, service) == services.end()) services.push_back(service);
        }
    }

    void Tick() {
        const Handle<Container> alive = &self;
        // The handle is tested before the size is read, since the previous tick may have ended the
        // container and its list.
        for (std::size_t i = 0; alive && i < _tickables.size(); ++i) {
            Guarded([&] { _tickables[i]->Tick(); });
        }
    }

    std::unordered_map<std::type_index, std::vector<Binding*>> _byContract;
    // In order of completion, and filled only in a host; a sub-container's own list stays empty.
    std::vector<Made> _made;
    std::vector<ITickable*> _tickables;
    std::vector<IDisposable*> _disposables;
    Subscription _tick;
    /// What is being made right now, outermost first. Shared by a whole tree of containers.
    std::shared_ptr<std::vector<const std::type_info*>> _chain =
        std::make_shared<std::vector<const std::type_info*>>();

    bool _isIndexed = false;
    bool _isBuilt = false;
    bool _isStarted = false;
    bool _isStopping = false;
    bool _isEnded = false;
};

Container::Container(Container* parent) : _core(std::make_unique<Core>(*this, parent)) {
    // Registers with the parent's host, so a child created under a sub-container is stopped and
    // disposed along with the host's other children.
    if (parent) parent->_core->host->children.push_back(this);
}

Container::~Container() {
    // A sub-container dies with the bindings of its parent, whose host has already ended its services.
    if (_core->host == _core.get()) Dispose();
}

Container* Container::Parent() const {
    return _core->parent;
}

Binding& Container::AddClass(TypeKey type, di_detail::Constructor construct) {
    Binding& binding = AddMethod(type, construct);
    binding.isConstructed = true;
    return binding;
}

Binding& Container::AddMethod(TypeKey type, di_detail::Maker make) {
    Binding& binding = _core->Add(type.Info());
    binding.make = std::move(make);
    return binding;
}

Binding& Container::AddInstance(TypeKey type, std::shared_ptr<void> instance) {
    Binding& binding = _core->Add(type.Info());
    // The instance is recorded at binding time, ahead of objects made later, so it is released
    // after them.
    _core->Keep(binding, std::move(instance));
    return binding;
}

Binding& Container::AddSubContainer(TypeKey type, std::function<void(Container&)> install) {
    // The installer is only stored here, and nothing of the sub-container exists until
    // SubContainer is called.
    Binding& binding = _core->Add(type.Info());
    binding.installSubContainer = std::move(install);
    return binding;
}

void Container::InstallSubContainer(std::function<void(Container&)> install) {
    // `void` serves as a placeholder type that no consumer asks for; Build and Gather still reach
    // the sub-container through the binding.
    AddSubContainer(TypeKey::Of<void>(), std::move(install));
}

void Container::QueueForInject(IInjectable& object) {
    _core->injectQueue.push_back(&object);
}

void Container::Build() {
    _core->Build();
}

void Container::Start() {
    _core->Start();
}

void Container::Stop() {
    _core->Stop();
}

void Container::Dispose() {
    _core->Dispose();
}

bool Container::HasBinding(TypeKey contract) const {
    // Consumers are ignored, so a binding reserved for other classes counts as well.
    return !_core->Offering(contract.Info()).empty() || (Parent() && Parent()->HasBinding(contract));
}

bool Container::HasBindingNamed(std::string_view className) const {
    return _core->FindNamed(className).second != nullptr;
}

void* Container::ResolveByName(std::string_view className, TypeKey contract) {
    const auto [core, binding] = _core->FindNamed(className);
    if (!binding) _core->Fail(fmt::format("No binding for {}", className));
    // Instance is called on the core that holds the binding, so the object is cached and wired
    // there and is the same one other consumers get.
    return Upcast(core->Instance(*binding).get(), *binding->type, contract.Info());
}

SharedObject Container::InstantiateByName(std::string_view className) {
    Binding* binding = _core->FindNamed(className).second;
    if (!binding) _core->Fail(fmt::format("No binding for {}", className));
    // Make is called without Keep, so the container holds no share of the result, and dependencies
    // come from this container even if a parent holds the binding.
    return {_core->Make(*binding, binding->arguments), *binding->type};
}

std::shared_ptr<void> Container::InstantiateClass(TypeKey type, di_detail::Constructor construct,
                                                  std::vector<Argument> arguments) {
    // A temporary binding that is never added; it serves Make for the error chain and the call to
    // the constructor.
    Binding binding{.type = &type.Info(), .make = construct};
    std::shared_ptr<void> object = _core->Make(binding, arguments);
    if (arguments.empty()) return object;

    // The object may refer to its arguments, which therefore die after it.
    void* address = object.get();
    return {std::make_shared<std::pair<std::vector<Argument>, std::shared_ptr<void>>>(std::move(arguments),
                                                                                      std::move(object)),
            address};
}

std::vector<std::shared_ptr<void>> Container::InstantiateBindings(TypeKey contract, Argument offered) {
    // Not every constructor has a parameter for it, and CheckArgumentsTaken would otherwise fail
    // those that do not.
    offered.mustBeTaken = false;
    std::vector<std::shared_ptr<void>> objects;
    for (Binding* binding : _core->Offering(contract.Info())) {
        std::vector<Argument> arguments = binding->arguments;
        // Placed last, so an argument of the binding itself that fits the same parameter is used
        // first.
        arguments.push_back(offered);
        objects.push_back(binding->View(_core->Make(*binding, arguments), contract.Info()));
    }
    return objects;
}

std::vector<std::string> Container::MakeEveryBinding(const std::vector<TypeKey>& skipped) {
    std::vector<const std::type_info*> types;
    for (const TypeKey& each : skipped) types.push_back(&each.Info());
    std::vector<std::string> failures;
    _core->MakeEvery(types, failures);
    return failures;
}

void Container::Inject(IInjectable& object) {
    // Only lends its type to the chain, so that a failed injection names the object's class. The
    // same type is the consumer, which lets bindings reserved for that class apply.
    Binding binding{.type = &typeid(object)};
    const Core::Making making(*_core, binding);
    Injector injector(*this, binding.type);
    object.Inject(injector);
}

const std::type_info& TypeKey::Info() const {
    // `_pointer` must be the type info of a pointer type, or this cast is invalid. The Itanium C++
    // ABI keeps the pointee there without its const qualifier, which is held in separate flags.
    return *static_cast<const abi::__pointer_type_info*>(_pointer)->__pointee;
}

void* Injector::Find(TypeKey contract, bool required) const {
    // The temporary share is dropped at once; the object stays alive through the one the container
    // keeps. An optional lookup gives null only for a missing binding, and an ambiguous one still
    // throws.
    return _container->_core->Resolve(contract.Info(), _consumer, required).get();
}

std::shared_ptr<void> Injector::Share(TypeKey contract) const {
    return _container->_core->Resolve(contract.Info(), _consumer, true);
}

std::vector<void*> Injector::FindAll(TypeKey contract) const {
    return _container->_core->ResolveAll(contract.Info(), _consumer);
}

namespace di_detail {

void ThrowNotInjected(TypeKey type) {
    throw ContainerError(fmt::format("{} is used before it was injected", TypeName(type.Info())));
}

std::shared_ptr<void> Own(void* object, void (*destroy)(void*)) {
    return {object, destroy};
}

std::shared_ptr<void> Borrow(const void* object) {
    // An empty owner with a non-null address: nothing is ever freed through it, yet it tests as
    // true, so Make accepts it as an instance.
    return {std::shared_ptr<void>(), const_cast<void*>(object)};
}

void AddContract(Binding& binding, TypeKey contract, Cast cast) {
    // A repeated contract is ignored, so a binding appears once per contract in the index and
    // cannot be ambiguous with itself.
    if (!binding.FindContract(contract.Info())) binding.contracts.push_back({&contract.Info(), cast});
}

void AddConsumer(Binding& binding, TypeKey consumer) {
    binding.consumers.push_back(&consumer.Info());
}

void AddArgument(Binding& binding, Argument argument) {
    binding.arguments.push_back(std::move(argument));
}

void SetNonLazy(Binding& binding) {
    binding.isNonLazy = true;
}

void SetTransient(Binding& binding) {
    binding.isTransient = true;
}

// Arguments are viewed, not copied, so the caller's vector must outlive the construction.
Construction::Construction(Container& container, const std::type_info& type,
                           std::span<const Argument> arguments)
    : Injector(container, &type), _arguments(arguments), _taken(arguments.size()) {}

// Each argument is handed out once, the first fitting one first: with 3 and 7 given, two requests
// for int get 3 and then 7. An empty optional means that nothing fits, while a null pointer inside
// it is an argument that was given as null.
std::optional<std::shared_ptr<void>> Construction::Take(TypeKey type) {
    for (std::size_t i = 0; i < _arguments.size(); ++i) {
        const Argument& argument = _arguments[i];
        if (_taken[i] || !IsAssignable(argument.type.Info(), type.Info())) continue;
        _taken[i] = true;
        return std::shared_ptr<void>(argument.object,
                                     Upcast(argument.object.get(), argument.type.Info(), type.Info()));
    }
    return std::nullopt;
}

void* Construction::Supply(TypeKey type, bool required) {
    const auto given = Take(type);
    // A given argument goes before the container. If it is null, an optional parameter receives
    // null and no binding is looked up.
    if (!given) return Find(type, required);
    if (required && !*given) _container->_core->Fail(fmt::format("The {} is null", TypeName(type.Info())));
    return given->get();
}

std::shared_ptr<void> Construction::SupplyShared(TypeKey type) {
    const auto given = Take(type);
    return given ? *given : Share(type);
}

// Runs after the constructor, when every parameter has had its chance. A leftover argument is an
// error, so a mistyped one does not go unnoticed.
void Construction::CheckArgumentsTaken() const {
    for (std::size_t i = 0; i < _arguments.size(); ++i) {
        if (_taken[i] || !_arguments[i].mustBeTaken) continue;
        _container->_core->Fail(
            fmt::format("No parameter takes the argument of type {}", TypeName(_arguments[i].type.Info())));
    }
}

}  // namespace di_detail
}  // namespace jigsaw::inline engine
