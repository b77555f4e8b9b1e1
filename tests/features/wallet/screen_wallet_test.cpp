// The whole example of docs/screens.md, as it stands there: a wallet screen of the tests' own assets.
#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/di/installer.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

/// The key of the window: the name of its template's file.
constexpr auto WindowScreenWallet = "WindowScreenWallet";

// Asks the wallet anew at each call and ignores the view model it is given. A negative balance
// counts as empty too, since the test is for zero or less. The wallet is held by reference and
// must outlive the condition.
class ConditionWalletEmpty final : public Condition<IContextViewModel> {
public:
    explicit ConditionWalletEmpty(IServiceWallet& wallet) : _wallet(wallet) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return _wallet.GetCurrencyAmount(KeyCurrency::KeyCoins) <= 0;
    }

private:
    IServiceWallet& _wallet;
};

/// Any button can name it: `button_wallet: CommandShowScreenWallet`.
class CommandShowScreenWallet final : public Owner, public ICommandActionWidget {
public:
    CommandShowScreenWallet(IServiceNavigation& navigation, IProviderConfigViewModelAsync& config)
        : _navigation(navigation), _config(config) {}

    // Uses none of its arguments, which is why Open can pass empty ones. The config is awaited
    // before ShowWindow is called, so the window is not asked for until its view model's
    // description is there.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        co_await _navigation.ShowWindow(WindowScreenWallet, MakeContext(), co_await _config.Value());
    }

private:
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _config;
};

struct InstallerScreenWallet : FeatureInstaller<InstallerScreenWallet> {
    void InstallBindings(Container& container) {
        // OnlyFor ties this config to the one command, so that another class asking for an
        // IProviderConfigViewModelAsync is not handed the wallet screen's.
        DiExtensions::BindResourceConfigViewModelAsync(container,
                                                       ConfigViewModelAt("viewmodels/screen_wallet"))
            .OnlyFor<CommandShowScreenWallet>();
        container.Bind<CommandShowScreenWallet>();
        container.Bind<ConditionWalletEmpty>();
    }
};

class ScreenWallet : public GameTest {
protected:
    // The text and the installer have to be in place before Start, which is when the game takes up
    // its asset folder and its bindings.
    ScreenWallet() {
        AddTextToEveryLanguage("Wallet.Title", "Wallet");
        game.installProject = InstallerScreenWallet::Install;
        game.Start();
        game.WaitProjectInitialized();
        game.WaitWindow(KeyWindow::WindowScreenMain);  // lest it come in over the wallet
        game.Seconds(1);
    }

    void Open() {
        game.Await(game.Resolve<CommandShowScreenWallet>().InvokeWidget({}, {}, {}, {}));
        game.WaitWindow(WindowScreenWallet);
    }

    /// As the guide's step of a new `!key` does, in the tests' own copy of the tables.
    void AddTextToEveryLanguage(const std::string& key, const std::string& text) {
        game.assetFolder = game.dataFolder / "assets";
        std::filesystem::create_directories(game.assetFolder / "languages");
        // The shipped tables are only read. Each altered copy goes under the same file name into
        // the test's own folder.
        for (const auto& file : std::filesystem::directory_iterator(ShareFolder() / "assets/languages")) {
            std::string table = ReadFile(file.path());
            // The pair goes right behind the first brace, so "{" becomes "{" followed by
            // "Wallet.Title": "Wallet" and a comma. That comma relies on another entry coming
            // after it. Key and text are put in unescaped, so they must hold no quotes or
            // backslashes.
            table.insert(table.find('{') + 1, "\n  \"" + key + "\": \"" + text + "\",");
            WriteFile(game.assetFolder / "languages" / file.path().filename(), table);
        }
    }
};

TEST_F(ScreenWallet, ShowsTheCoinsAndTheHintOnlyWithoutThemAndGoesBack) {
    IServiceWallet& wallet = game.Resolve<IServiceWallet>();
    wallet.SetCurrencyAmount(KeyCurrency::KeyCoins, 120, {});
    Open();
    EXPECT_EQ(game.TextOf("WindowScreenWallet/label_title"), "Wallet");
    EXPECT_EQ(game.TextOf("WindowScreenWallet/label_coins"), "120");
    EXPECT_FALSE(game.IsVisible("WindowScreenWallet/label_hint"));

    game.Tap("WindowScreenWallet/button_back");
    game.WaitWindowClosed(WindowScreenWallet);

    wallet.SetCurrencyAmount(KeyCurrency::KeyCoins, 0, {});
    // The window is opened afresh for the second balance, after the first one has closed. With 120
    // coins the hint is hidden, with 0 it is shown.
    Open();
    EXPECT_EQ(game.TextOf("WindowScreenWallet/label_coins"), "0");
    EXPECT_EQ(game.TextOf("WindowScreenWallet/label_hint"), "Finish a puzzle to earn coins");
    // This time the screen is left by game.Back and not by its button, so both ways out are
    // covered.
    game.Back();
    game.WaitWindowClosed(WindowScreenWallet);
}

}  // namespace
}  // namespace jigsaw
