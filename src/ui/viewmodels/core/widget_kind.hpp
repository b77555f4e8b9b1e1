// The shape that the kinds of widget share: a section of keyed entries, a chain of handlers that turn each
// entry into a value, and a component that holds the values by key. active_view.hpp beside it is a small
// example.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "collections/disposable_bag.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

/// The base of a component that holds values by key, in a `ContainerMapKey` for each form of value.
class ComponentViewModelKeyed : public IComponentViewModelWidget {
public:
    /// That of its view model. It stays after the disposal, for the views that still ask.
    ContextPtr Context;
    /// With the key whose value may have changed.
    CallbackRegistries<const std::string&> OnUpdated;

    void InvokeUpdate(const std::string& key) { OnUpdated.Invoke(key); }
    /// Calls `action` after each update of that key.
    Subscription SubscribeToKey(std::string key, Callback<> action);

    /// Announces the key whenever `source` changes, if it is an `ISubscriberOnChanged`.
    template <class Source>
    void AddChangeSubscription(const std::string& key, Source& source, IViewModelWidget& viewModel) {
        if (auto* subscriber = dynamic_cast<ISubscriberOnChanged*>(&source))
            AddSubscription(subscriber->SubscribeOnChanged(UpdaterOf(key), viewModel));
    }

    /// Keeps it until the disposal.
    void AddSubscription(Subscription subscription) { _disposableBag.Add(std::move(subscription)); }

    /// An override ends with its base.
    void Dispose() override;

private:
    Callback<> UpdaterOf(const std::string& key);

    DisposableBag _disposableBag;
};

/// A service, for a map that also takes objects made for one view model.
template <class T>
std::shared_ptr<T> Borrowed(T& service) {
    return {std::shared_ptr<void>(), &service};
}

/// What a handler is offered for one entry of its kind's section. A kind whose records carry a name of their
/// own derives one from it (`struct OptionsHandlerPaging : OptionsHandler<...> {}`); one whose fields are
/// named otherwise writes its own, made from the same five in this order. Its references live for the one
/// offer.
template <class TComponent, class TEntry>
struct OptionsHandler {
    using ComponentType = TComponent;
    using EntryType = TEntry;

    const std::string& key;
    TComponent& component;
    IContextViewModel& context;
    const TEntry& config;
    /// The view model being built.
    IViewModelWidget& viewModel;
};

/// The record of a kind whose entry is its `ConfigProvider`, with the view model before the context. The kind
/// derives its own from it (`struct OptionsHandlerCheckbox : OptionsHandlerWithProvider<...> {}`).
template <class TComponent, class TEntry>
struct OptionsHandlerWithProvider {
    using ComponentType = TComponent;
    using EntryType = TEntry;

    OptionsHandlerWithProvider(const std::string& key, TComponent& component, IContextViewModel& context,
                               const TEntry& entry, IViewModelWidget& viewModel)
        : key(key), component(component), viewModel(viewModel), context(context), ConfigProvider(entry) {}

    const std::string& key;
    TComponent& component;
    /// The view model being built.
    IViewModelWidget& viewModel;
    IContextViewModel& context;
    const TEntry& ConfigProvider;
};

/// The entry of a record, under whichever name its kind gives it.
template <class Options>
const typename Options::EntryType& EntryOf(const Options& options) {
    if constexpr (requires { options.ConfigProvider; })
        return options.ConfigProvider;
    else if constexpr (requires { options.Config; })
        return options.Config;
    else
        return options.config;
}

/// The base of one kind's chain. The kind's interface derives from it and names the offer as the kind does
/// (`IHandlerAddLabel::TryAddLabel`), over `TryAdd`, which the handlers implement.
template <class TOptions>
class IHandlerAdd {
public:
    using Options = TOptions;
    using Component = TOptions::ComponentType;
    using Entry = TOptions::EntryType;

    virtual ~IHandlerAdd() = default;
    /// Reports what is wrong with an entry of its own, whatever the context.
    virtual void Validate(const Entry&, const std::string& /*key*/) {}

protected:
    /// False lets the next handler try.
    virtual bool TryAdd(const Options& options) = 0;
};

/// The base of a handler that takes every entry of the class `Config`.
template <class Chain, class Config>
class HandlerAdd : public Chain {
public:
    using Options = Chain::Options;

protected:
    virtual void Add(const Config& config, const Options& options) = 0;

private:
    bool TryAdd(const Options& options) final {
        const auto* config = dynamic_cast<const Config*>(&EntryOf(options));
        if (config) Add(*config, options);
        return config != nullptr;
    }
};

void LogInvalidProvider(const std::string& key);

/// The base of a handler for the entries whose `infoType` names a `Provider`. It declines, after a report,
/// an entry that names none. A derived class may inherit the constructor.
template <class Chain, class Config, class Provider>
class HandlerAddByProvider : public Chain {
public:
    using Options = Chain::Options;

    explicit HandlerAddByProvider(ProviderDynamicResolve<Provider>& providers) : _providers(providers) {}

    void Validate(const Chain::Entry& entry, const std::string& key) final {
        if (const auto* config = dynamic_cast<const Config*>(&entry)) Resolve(*config, key);
    }

protected:
    virtual void Add(Provider& provider, const Config& config, const Options& options) = 0;

private:
    bool TryAdd(const Options& options) final {
        const auto* config = dynamic_cast<const Config*>(&EntryOf(options));
        Provider* provider = config ? Resolve(*config, options.key) : nullptr;
        if (provider) Add(*provider, *config, options);
        return provider != nullptr;
    }

    Provider* Resolve(const Config& config, const std::string& key) {
        Provider* provider = config.infoType.IsEmpty() ? nullptr : _providers.Resolve(config.infoType);
        if (!provider) LogInvalidProvider(key);
        return provider;
    }

    ProviderDynamicResolve<Provider>& _providers;
};

/// The base of an entry that names a class. An asset writes just the name.
struct ConfigNamedType {
    static void Describe(Fields<ConfigNamedType>& fields);

    InfoType infoType;
};

/// Builds one kind's section into its component. A section without entries makes no component.
/// `TryAddHandler` is the chain's offer (`&IHandlerAddLabel::TryAddLabel`).
template <class Section, class Chain, bool (Chain::*TryAddHandler)(const typename Chain::Options&)>
class SubBuilderWidgetKind : public SubBuilderViewModel {
public:
    using Component = Chain::Component;
    using Options = Chain::Options;

    explicit SubBuilderWidgetKind(std::vector<Chain*> handlers) : _handlers(std::move(handlers)) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel& context,
               const IConfigViewModelWidget& config) override {
        const Section* section = config.GetSection<Section>();
        if (!section || section->List().empty()) return;

        Component& component = GetOrCreateComponent<Component>(viewModel);
        if constexpr (std::derived_from<Component, ComponentViewModelKeyed>)
            component.Context = viewModel.Context();
        Prepare(component, *section, viewModel);
        for (const auto& [key, entry] : section->List())
            TryAddEntry(MakeOptions(key, component, context, *entry, viewModel));
    }

    void Validate(const IConfigViewModelWidget& config) override {
        const Section* section = config.GetSection<Section>();
        if (!section) return;
        for (const auto& [key, entry] : section->List()) {
            for (Chain* handler : _handlers) handler->Validate(*entry, key);
        }
    }

protected:
    /// Before the entries, and again for each further configuration of the same view model.
    virtual void Prepare(Component&, const Section&, IViewModelWidget&) {}

    /// One entry: the handlers in binding order, until one takes it. A kind's builder that names this step
    /// overrides it with its own.
    virtual bool TryAddEntry(const Options& options) { return TryAddByHandlers(options); }

    static Options MakeOptions(const std::string& key, Component& component, IContextViewModel& context,
                               const Chain::Entry& entry, IViewModelWidget& viewModel) {
        using Common = OptionsHandler<Component, typename Chain::Entry>;
        if constexpr (std::is_same_v<Options, Common>)
            return Common{key, component, context, entry, viewModel};
        else if constexpr (std::derived_from<Options, Common>)
            return Options{Common{key, component, context, entry, viewModel}};
        else
            return Options(key, component, context, entry, viewModel);
    }

    bool TryAddByHandlers(const Options& options) {
        for (Chain* handler : _handlers) {
            if ((handler->*TryAddHandler)(options)) return true;
        }
        return false;
    }

private:
    std::vector<Chain*> _handlers;
};

}  // namespace jigsaw::inline ui
