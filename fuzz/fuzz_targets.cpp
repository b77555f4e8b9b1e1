#include "fuzz_targets.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "driver/game/game_driver.hpp"
#include "driver/game/puzzle_player.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/host/command_line.hpp"
#include "engine/host/settings.hpp"
#include "engine/render/bitmap.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "remote_config/key_remote_config.hpp"
#include "storage/files/encryptor.hpp"
#include "storage/files/saves_password.hpp"

namespace jigsaw::inline fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int SavedCoins = 4321;
constexpr std::string_view RemoteSource = "remote";
constexpr std::string_view SettingsSource = "settings";
/// Absent from a folder between saves, and read before any of them.
constexpr std::string_view Journal = "storage/saves.journal";
constexpr std::string_view Lock = "lock";
/// Where the wallet lives, in a main file and its backups.
constexpr std::string_view CoinsFiles = "storage/default/";

constexpr std::string_view Encrypted = " +encrypted";
constexpr std::string_view AsFolder = " +folder";
constexpr std::string_view AsFifo = " +fifo";
constexpr std::string_view AsLink = " +link";
constexpr std::string_view Completing = " +complete";

/// What the player may be kept waiting for the main screen, of the game's own time. Settings may tell the
/// stand-ins that the start waits for to take longer, up to the longest wait that they accept.
constexpr double MainScreenWithinSec = 10;
/// The puzzle that the played folder leaves one piece short.
constexpr int PuzzlePieces = 16;
constexpr int PuzzleReward = 50;
/// Enough for what a folder can hold in the way of the game, few enough to be made in no time.
constexpr std::size_t MostNestedFolders = 8;
constexpr std::size_t MostNestedDepth = 4;
constexpr std::size_t MostNameLength = 40;
/// A record longer than this quotes what it read, or more of the game than one fault needs.
constexpr std::size_t LongestLogRecord = 600;

[[noreturn]] void Fail(std::string_view why) {
    fmt::print(stderr, "{}\n", why);
    std::abort();
}

/// It wins over a remote source's; and the played folder keeps it, for a start whose remote values cannot
/// be fetched.
void SetPuzzleReward(GameDriver& game) {
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                   fmt::format("{{rewards: [{{countPieces: {}, modelLevelReward: {{coins: {}}}}}]}}",
                               PuzzlePieces, PuzzleReward));
}

/// A data folder in which the game has been played a little: the coins saved, and a puzzle of the first
/// level that lacks its last piece.
class PlayedFolder {
public:
    PlayedFolder() {
        GameDriver game;
        game.dataFolder = _folder.Path();
        SetPuzzleReward(game);
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, SavedCoins, {});
        _level = game.Resolve<IServiceLevels>().GetModelsAll()[0].id;
        game.OpenPuzzle({.pieces = PuzzlePieces, .levelId = _level});
        PuzzlePlayer(game).Place(PuzzlePieces - 1);
        _coins = game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins);
        game.Seconds(2);
        _encryptor = std::make_unique<EncryptorBase64>(Settings::Get<ConfigEncryptor>());
        _encryptor->Initialize();
        game.Quit();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_folder.Path())) {
            const std::string path = fs::relative(entry.path(), _folder.Path()).generic_string();
            (entry.is_directory() ? _folders : _files).push_back(path);
        }
        std::ranges::sort(_files);
        std::ranges::sort(_folders);
    }

    const fs::path& Path() const { return _folder.Path(); }
    IEncryptor& Encryptor() const { return *_encryptor; }
    const std::string& Level() const { return _level; }
    /// What the wallet held at the quit: the steps of the puzzle pay too.
    int Coins() const { return _coins; }

    /// One of its own files or one that the storage writes beside them, so that no input writes outside a
    /// data folder.
    std::string FileFor(std::string_view path) const {
        if (path == RemoteSource || path == SettingsSource || IsBesideFile(path)) return std::string(path);
        return _files.at(std::hash<std::string_view>{}(path) % _files.size());
    }

    /// One of its files or folders, or one that the storage writes beside a file: a temporary one, the copy
    /// it replaces, a backup, or the journal.
    std::string FolderFor(std::string_view path) const {
        if (IsFolder(path) || IsBesideFile(path)) return std::string(path);
        const std::size_t count = _files.size() + _folders.size();
        const std::size_t index = std::hash<std::string_view>{}(path) % count;
        return index < _files.size() ? _files[index] : _folders[index - _files.size()];
    }

    bool IsFile(std::string_view path) const { return std::ranges::count(_files, path) != 0; }
    bool IsFolder(std::string_view path) const { return std::ranges::count(_folders, path) != 0; }

    /// `<file>[.bak_<digit>][.tmp|.bkpRp]`, of one of its files or the journal.
    bool IsBesideFile(std::string_view path) const {
        for (std::string_view postfix : {".tmp", ".bkpRp"}) {
            if (path.ends_with(postfix)) path.remove_suffix(postfix.size());
        }
        constexpr std::string_view Backup = ".bak_";
        const std::size_t backup = path.size() - std::min(path.size(), Backup.size() + 1);
        if (path.substr(backup).starts_with(Backup) && path.back() >= '1' && path.back() <= '9')
            path = path.substr(0, backup);
        return path == Journal || IsFile(path);
    }

private:
    TemporaryFolder _folder;
    std::unique_ptr<EncryptorBase64> _encryptor;
    std::vector<std::string> _files;
    std::vector<std::string> _folders;
    std::string _level;
    int _coins = 0;
};

const PlayedFolder& Played() {
    static const PlayedFolder played;
    return played;
}

/// What an input says: the first line names the place and its marks, the rest is what stands there.
struct DataInput {
    std::string_view path;
    std::string bytes;
    bool isEncrypted = false;
    bool isFolder = false;
    bool isFifo = false;
    bool isLink = false;
    bool isCompleting = false;

    explicit DataInput(std::string_view text) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        path = text.substr(0, end);
        bytes = text.substr(std::min(end + 1, text.size()));
        for (bool isMarked = true; isMarked;) {
            isMarked = false;
            for (auto [mark, flag] : {std::pair{Encrypted, &isEncrypted}, std::pair{AsFolder, &isFolder},
                                      std::pair{AsFifo, &isFifo}, std::pair{AsLink, &isLink},
                                      std::pair{Completing, &isCompleting}}) {
                if (!path.ends_with(mark)) continue;
                path.remove_suffix(mark.size());
                *flag = isMarked = true;
            }
        }
    }
};

/// A name of a folder nested in another, made of what the fuzzer gave: never a way out of it.
std::string NestedName(std::string_view given) {
    std::string name(given.substr(0, MostNameLength));
    for (char& letter : name) {
        const bool isPlain = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
                             (letter >= '0' && letter <= '9') || letter == '.' || letter == '_' ||
                             letter == '-';
        if (!isPlain) letter = '_';
    }
    return name == "." || name == ".." ? std::string() : name;
}

/// A folder stands at `at`, in place of the file there, and holds a folder for each line of `lines`: a path
/// of a few names.
void MakeFolders(const fs::path& at, std::string_view lines) {
    if (!fs::is_directory(at)) fs::remove(at);
    CreateFolder(at);
    for (std::size_t made = 0; !lines.empty() && made < MostNestedFolders; ++made) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        fs::path nested = at;
        for (std::size_t depth = 0; !line.empty() && depth < MostNestedDepth; ++depth) {
            const std::size_t slash = std::min(line.find('/'), line.size());
            if (const std::string name = NestedName(line.substr(0, slash)); !name.empty()) nested /= name;
            line.remove_prefix(std::min(slash + 1, line.size()));
        }
        // Where a file stands in the way, the folder is not made, as the game could not have made it.
        std::error_code inTheWay;
        fs::create_directories(nested, inTheWay);
    }
}

/// What a name of the bytes' first line leads to, beside `at`: never out of the data folder.
fs::path LinkTarget(const fs::path& at, std::string_view bytes) {
    std::string_view line = bytes.substr(0, std::min(bytes.find('\n'), bytes.size()));
    fs::path target;
    for (std::size_t depth = 0; !line.empty() && depth < MostNestedDepth; ++depth) {
        const std::size_t slash = std::min(line.find('/'), line.size());
        if (const std::string name = NestedName(line.substr(0, slash)); !name.empty()) target /= name;
        line.remove_prefix(std::min(slash + 1, line.size()));
    }
    return target.empty() ? at.filename() : target;
}

/// A pipe or a link stands at `at`, in place of whatever was there.
void MakeNoFile(const fs::path& at, const DataInput& given) {
    fs::remove_all(at);
    CreateFolder(at.parent_path());
    if (given.isLink) {
        fs::create_symlink(LinkTarget(at, given.bytes), at);
    } else if (mkfifo(at.c_str(), 0666) != 0) {
        Fail("A pipe could not be made");
    }
}

/// Each record is a line of its own, short, and said once in a run.
class LogWatch {
public:
    LogWatch()
        : _subscription(Log::Redirect([this](const LogRecord& record) {
              const std::scoped_lock lock(_mutex);
              _records.push_back(record.text);
          })) {}

    /// Fails for a record that breaks the rules, naming `input`, and forgets them all.
    void Check(std::string_view input) {
        std::vector<std::string> records;
        {
            const std::scoped_lock lock(_mutex);
            records = std::exchange(_records, {});
        }
        std::set<std::string_view> seen;
        for (const std::string& record : records) {
            if (record.find('\n') != std::string::npos)
                Fail(fmt::format("With {} as given, a record of the log had several lines", input));
            if (record.size() > LongestLogRecord)
                Fail(fmt::format("With {} as given, a record of the log had {} bytes: {:.200}", input,
                                 record.size(), record));
            if (!seen.insert(record).second)
                Fail(fmt::format("With {} as given, the log said twice in a run: {:.200}", input, record));
        }
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _records;
    Subscription _subscription;
};

int Coins(const GameDriver& game) {
    return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins);
}

/// The settings file as the game reads it from its command line, or nothing when the game refuses it, which
/// it must do in one line.
std::optional<YamlNode> ReadSettings(const std::string& bytes) {
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "settings.yaml";
    WriteFile(file, bytes);
    const std::string fileText = file.string();
    const char* const arguments[]{"jigsaw", "--settings", fileText.c_str()};
    try {
        return CommandLine::Parse({.name = "jigsaw"}, 3, arguments)->settings;
    } catch (const std::exception& error) {
        if (std::string_view(error.what()).find('\n') != std::string_view::npos)
            Fail("The settings file was refused with several lines");
        return std::nullopt;
    }
}

/// Finishes the puzzle that the played folder left, and answers what the wallet then holds, once the save
/// passes of the payment have run.
int FinishPuzzle(GameDriver& game) {
    game.OpenPuzzle({.pieces = PuzzlePieces, .levelId = Played().Level()});
    PuzzlePlayer(game).Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(1);
    return Coins(game);
}

bool IsCompleted(const GameDriver& game) {
    const std::vector<StateLevelProgress> states =
        game.Resolve<IServiceLevelProgress>().GetAllStatesProgress(Played().Level());
    return std::ranges::any_of(states, [](const StateLevelProgress& state) { return state.everCompleted; });
}

}  // namespace

void FuzzDataFile(std::span<const std::uint8_t> input) {
    DataInput given(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    const PlayedFolder& played = Played();
    const bool isNoFile = given.isFifo || given.isLink;
    const std::string file =
        given.isFolder || isNoFile ? played.FolderFor(given.path) : played.FileFor(given.path);
    if (given.isEncrypted) given.bytes = played.Encryptor().Encrypt(given.bytes);

    // The game logs what it cannot read; the fuzzer's output need not show it.
    LogWatch log;
    GameDriver game;
    fs::copy(played.Path(), game.dataFolder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    bool isSettingsOfSaves = false;
    if (file == SettingsSource) {
        const std::optional<YamlNode> settings = ReadSettings(given.bytes);
        if (!settings) return;
        game.settings = *settings;
        // Saves made with another password cannot be read, as the settings say.
        isSettingsOfSaves = settings->IsMap() && settings->Find("saves") != nullptr;
    } else {
        SetPuzzleReward(game);
        if (file == RemoteSource) {
            const fs::path source = game.dataFolder / "remote.json";
            WriteFile(source, given.bytes);
            game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", source.string()));
        } else if (isNoFile) {
            MakeNoFile(game.dataFolder / file, given);
        } else if (given.isFolder) {
            MakeFolders(game.dataFolder / file, given.bytes);
        } else {
            WriteFile(game.dataFolder / file, given.bytes);
        }
    }

    // A folder of the saves that is no folder ends the game at its first frames, in one line, as a data
    // folder that is no folder does.
    const auto isFolderRefused = [&](const std::exception& error) {
        const std::string_view what = error.what();
        return isNoFile && played.IsFolder(file) && what.find('\n') == std::string_view::npos &&
               what.find("The game cannot keep its saves in") != std::string_view::npos;
    };
    try {
        game.Start();
    } catch (const std::exception& error) {
        if (isFolderRefused(error)) {
            log.Check(file);
            return;
        }
        // Settings that the game cannot use stop it before it starts, in one line, and so does a password
        // that opens none of the saves. So does a folder, a pipe or a link in place of the lock, which alone
        // keeps a second game away.
        const bool isRefusal = file == SettingsSource ? dynamic_cast<const AssetError*>(&error) ||
                                                            (isSettingsOfSaves &&
                                                             dynamic_cast<const SavesPasswordError*>(&error))
                                                      : (given.isFolder || isNoFile) && file == Lock;
        if (!isRefusal || std::string_view(error.what()).find('\n') != std::string_view::npos)
            Fail(fmt::format("With {} as given, the game did not start: {}", file, error.what()));
        return;
    }
    // Only settings may tell the stand-ins that the start waits for to take longer.
    const double mainScreenWithinSec =
        file == SettingsSource ? Settings::LongestWaitSec : MainScreenWithinSec;
    int coins = 0;
    int paid = 0;
    try {
        game.WaitWindow(KeyWindow::WindowScreenMain, mainScreenWithinSec);
        game.Seconds(0.6);
        coins = Coins(game);
        if (given.isCompleting) paid = FinishPuzzle(game) - coins;
    } catch (const std::exception& error) {
        if (isFolderRefused(error)) {
            log.Check(file);
            return;
        }
        Fail(fmt::format("With {} as given, the game was not played: {}", file, error.what()));
    }
    // A damaged save falls back on its backups; only one that reads well may hold other coins.
    const bool mayHoldCoins = (given.isEncrypted && file.starts_with(CoinsFiles)) || isSettingsOfSaves;
    if (!mayHoldCoins && coins != played.Coins())
        Fail(fmt::format("With {} as given, the saved {} coins became {}", file, played.Coins(), coins));
    // Settings of their own may pay another amount, or none.
    if (given.isCompleting && file != SettingsSource && paid != PuzzleReward)
        Fail(fmt::format("With {} as given, the puzzle paid {} coins", file, paid));
    game.Quit();
    log.Check(file);
    if (!given.isCompleting) return;

    // What the payment saved on the damaged folder is what the next start finds.
    try {
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain, mainScreenWithinSec);
    } catch (const std::exception& error) {
        Fail(fmt::format("With {} as given, the game did not start again: {}", file, error.what()));
    }
    if (Coins(game) != coins + paid || !IsCompleted(game))
        Fail(fmt::format(
            "With {} as given, the game held {} coins after a puzzle and started again with {}{}", file,
            coins + paid, Coins(game), IsCompleted(game) ? "" : ", the puzzle not completed"));
    game.Quit();
    log.Check(file);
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
