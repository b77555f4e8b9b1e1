#include "fuzz_targets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "driver/game/game_driver.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/host/settings.hpp"
#include "engine/render/bitmap.hpp"
#include "features/economy/wallet/service_wallet.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "storage/encryptor.hpp"

namespace jigsaw::inline fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int SavedCoins = 4321;
constexpr std::string_view RemoteSource = "remote";
/// Absent from a folder between saves, and read before any of them.
constexpr std::string_view Journal = "storage/saves.journal";
constexpr std::string_view Encrypted = " +encrypted";
/// Where the wallet lives, in a main file and its backups.
constexpr std::string_view CoinsFiles = "storage/default/";

[[noreturn]] void Fail(std::string_view why) {
    fmt::print(stderr, "{}\n", why);
    std::abort();
}

/// A data folder in which the game has been played a little, with the coins saved.
class PlayedFolder {
public:
    PlayedFolder() {
        GameDriver game;
        game.dataFolder = _folder.Path();
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, SavedCoins, {});
        game.Seconds(2);
        _encryptor = std::make_unique<EncryptorBase64>(Settings::Get<ConfigEncryptor>());
        _encryptor->Initialize();
        game.Quit();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_folder.Path())) {
            if (entry.is_regular_file())
                _files.push_back(fs::relative(entry.path(), _folder.Path()).string());
        }
        std::ranges::sort(_files);
    }

    const fs::path& Path() const { return _folder.Path(); }
    IEncryptor& Encryptor() const { return *_encryptor; }

    /// One of its own files, so that no input writes outside a data folder.
    std::string FileFor(std::string_view path) const {
        if (path == RemoteSource || path == Journal || std::ranges::count(_files, path) != 0)
            return std::string(path);
        return _files.at(std::hash<std::string_view>{}(path) % _files.size());
    }

private:
    TemporaryFolder _folder;
    std::unique_ptr<EncryptorBase64> _encryptor;
    std::vector<std::string> _files;
};

const PlayedFolder& Played() {
    static const PlayedFolder played;
    return played;
}

}  // namespace

void FuzzDataFile(std::span<const std::uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view path = text.substr(0, end);
    std::string bytes(text.substr(std::min(end + 1, text.size())));
    const bool encrypt = path.ends_with(Encrypted);
    if (encrypt) path.remove_suffix(Encrypted.size());

    const PlayedFolder& played = Played();
    const std::string file = played.FileFor(path);
    if (encrypt) bytes = played.Encryptor().Encrypt(bytes);

    // The game logs what it cannot read; the fuzzer's output need not show it.
    const Subscription quiet = Log::Redirect([](const LogRecord&) {});
    GameDriver game;
    fs::copy(played.Path(), game.dataFolder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (file == RemoteSource) {
        const fs::path source = game.dataFolder / "remote.json";
        WriteFile(source, bytes);
        game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", source.string()));
    } else {
        WriteFile(game.dataFolder / file, bytes);
    }
    try {
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(1);
    } catch (const std::exception& error) {
        Fail(fmt::format("With {} as given, the game did not reach its main screen: {}", file, error.what()));
    }
    const int coins = game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins);
    // A damaged save falls back on its backups; only one that reads well may hold other coins.
    const bool mayHoldCoins = encrypt && file.starts_with(CoinsFiles);
    if (!mayHoldCoins && coins != SavedCoins)
        Fail(fmt::format("With {} as given, the saved {} coins became {}", file, SavedCoins, coins));
    game.Quit();
}

void FuzzPicture(std::span<const std::uint8_t> input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        const Bitmap picture = DecodePicture(bytes);
        if (picture.Size().x <= 0 || picture.Size().y <= 0) Fail("A picture decoded with no pixels");
    } catch (const PictureError&) {
    }
    // Masks are read by a decoder of their own, a row at a time.
    try {
        const BitmapRedGreen mask = DecodeRedGreen(bytes);
        if (mask.Size().x <= 0 || mask.Size().y <= 0) Fail("A mask decoded with no pixels");
    } catch (const PictureError&) {
    }
}

}  // namespace jigsaw::inline fuzz
