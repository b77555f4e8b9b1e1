// What feeds the coin counters. Each provider is one for the whole game.
#pragma once

#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "features/wallet/service_wallet.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline features {

/// Freezes the counters while a reward's coins are on their way. A blocker is any address, and counts once.
class IProviderLabelCoinsBlocker {
public:
    virtual ~IProviderLabelCoinsBlocker() = default;

    virtual void AddBlock(const void* blocker) = 0;
    /// When the last has left, the counters go to the real balance.
    virtual void RemoveBlock(const void* blocker) = 0;
};

/// The balance.
class ProviderLabelCoins final : public IProviderLabelCoinsBlocker,
                                 public IProviderLabelValueInt,
                                 public ISubscriberOnChanged {
public:
    ProviderLabelCoins(IServiceWallet& serviceWallet, IEventBus& eventBus);

    int GetValue(const IContextViewModel&) override;
    /// The action is told of every change of any currency, and when the last blocker leaves.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override;
    void AddBlock(const void* blocker) override;
    void RemoveBlock(const void* blocker) override;

private:
    IServiceWallet& _serviceWallet;
    IEventBus& _eventBus;
    std::vector<const void*> _blockers;
    int _currencyAmountBeforeBlocking = 0;
    CallbackRegistries<> _changed;
};

class IProviderLabelCoinsCustom {
public:
    virtual ~IProviderLabelCoinsCustom() = default;
    virtual void SetShownValue(int value) = 0;
};

/// Whatever a dialog sets, for those that count coins up themselves.
class ProviderLabelCoinsCustom final : public IProviderLabelCoinsCustom,
                                       public IProviderLabelValueInt,
                                       public ISubscriberOnChanged {
public:
    int GetValue(const IContextViewModel&) override { return _value; }
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _changed.Subscribe(action);
    }
    void SetShownValue(int value) override;

private:
    int _value = 0;
    CallbackRegistries<> _changed;
};

/// In a screen's context, it hides the coin widget.
struct ComponentContextHideWidgetCoins : IComponentContextViewModel {};

struct ConditionShowWidgetCoins final : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return !context.HasComponent<ComponentContextHideWidgetCoins>();
    }
};

struct InstallerComponentCoins : FeatureInstaller<InstallerComponentCoins> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
