// What the game's event collector reads of the game: the two values of every event's "state", and the debug
// switch that marks a test installation.
#pragma once

#include "app/values/provider_value.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/installer.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/collector/properties.hpp"
#include "services/device/provider_count_levels_completed.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class PropertyPuzzlesCompleted final : public collector::BaseProperty<int> {
public:
    explicit PropertyPuzzlesCompleted(IProviderCountLevelsCompleted& levels) : _levels(levels) {}

    std::string_view Key() const override { return "puzzles_completed"; }
    int Value() override { return _levels.GetCountLevelsCompletedOverall(); }

private:
    IProviderCountLevelsCompleted& _levels;
};

class PropertyCoinsBalance final : public collector::BaseProperty<int> {
public:
    explicit PropertyCoinsBalance(IServiceWallet& wallet) : _wallet(wallet) {}

    std::string_view Key() const override { return "coins_balance"; }
    int Value() override { return _wallet.GetCurrencyAmount(KeyCurrency::KeyCoins); }

private:
    IServiceWallet& _wallet;
};

/// Whether the debug panel is on, with its changes.
class BiPropertyIsTest final : public IProviderValue<bool>, public Owner {
public:
    explicit BiPropertyIsTest(IServiceCheat& serviceCheat);

    bool Value() override { return _serviceCheat.CheatsEnabled(); }

private:
    void Forward(bool enabled) {
        if (!OnChanged.IsEmpty()) OnChanged(enabled);
    }

    IServiceCheat& _serviceCheat;
};

/// The state properties, in the order in which every event carries them.
struct InstallerBiProperties : FeatureInstaller<InstallerBiProperties> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
