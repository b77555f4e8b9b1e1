/*
 * Opens the coins window on a started game and checks that its label follows the wallet, stands
 * still while a blocker is held and is hidden when the context asks for that. Open has to run
 * before Label or SettledText, since both work on the window that it stores.
 */
#include "engine/reflect/assets.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "support/game_test.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

class CoinWidget : public GameTest {
protected:
    CoinWidget() {
        game.Start();
        game.WaitProjectInitialized();
    }

    void Open(const ContextPtr& context) {
        const ViewModelPtr viewModel = game.Resolve<IBuilderViewModelWidget>().Build(
            context, Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/common/coins"));
        window = game.Await(WindowSystem::Show("GalleryCoins", [viewModel](WindowBase& opened) {
            dynamic_cast<WindowWidgets&>(opened).DoPassViewModel(viewModel);
        }));
    }

    void Earn(int coins) {
        game.Resolve<IServiceWallet>().AddCurrencyAmount(KeyCurrency::KeyCoins, coins, {});
    }

    TextComponent& Label() {
        return *Handle(ExtensionsComponents::FindComponent<TextComponent>(*window, "label_coins"));
    }

    std::string SettledText() {
        game.Seconds(0.4);
        return Label().GetText();
    }

    Handle<WindowBase> window;
};

TEST_F(CoinWidget, FollowsTheWalletButStandsStillUntilTheLastBlockerHasLeft) {
    Open(MakeContext());
    EXPECT_TRUE(Label().IsVisible());
    Earn(20);
    // The 20 earned come on top of a starting balance of 100.
    EXPECT_EQ(SettledText(), "120");

    auto& blocker = game.Resolve<IProviderLabelCoinsBlocker>();
    const int first = 0;
    const int second = 0;
    blocker.AddBlock(&first);
    // Adding the same address twice still counts as one block: the single RemoveBlock(&first)
    // below undoes both. After it only second holds the label, which stays at 120 although the
    // wallet already has 160.
    blocker.AddBlock(&first);
    Earn(40);
    blocker.AddBlock(&second);
    blocker.RemoveBlock(&first);
    EXPECT_EQ(SettledText(), "120");
    blocker.RemoveBlock(&second);
    EXPECT_EQ(SettledText(), "160");
}

TEST_F(CoinWidget, IsHiddenWhereTheContextSaysSo) {
    Open(MakeContext(ComponentContextHideWidgetCoins{}));
    EXPECT_FALSE(Label().IsVisible());
}

}  // namespace
}  // namespace jigsaw
