/*
 * Gives the storage tests three small record types, a fixture that binds one to each layout, and
 * helpers that plant, read, damage and compare save files. `Plant` and `Saved` go through the same
 * encryptor, so tests deal in plain JSON while the disk holds the encoded text. `Break` makes
 * chosen file steps fail while its subscription is held.
 */
#pragma once

#include <map>

#include "engine/core/files.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {

/// Each `Kind` is a type of its own, to be bound its own way.
template <int Kind>
struct Counted {
    // The member is called "n" in the JSON, so a count of 5 is saved as {"n":5}.
    static void Describe(Fields<Counted>& fields) { fields("n", &Counted::count); }

    int count = 0;
};

using Coins = Counted<0>;
using Month = Counted<1>;
using Puzzle = Counted<2>;

/// Three storages, one of each layout, and a view of their files.
class SavesTest : public StorageTest {
protected:
    // The files carry a "_1" that the binders are not given: the path ending in "state_puzzle"
    // below is saved as "state_puzzle_1".
    static constexpr std::string_view Default = "storage/default/default_1";
    static constexpr std::string_view Puzzles = "storage/levels/state_puzzle/state_puzzle_1";

    // The coins are one entry of the shared default file, the months a dictionary nested under one
    // key of that file, and the puzzles a file of their own with one entry for each key.
    static void BindStates(Container& states) {
        ExtensionsStorageState::BindStorageStateToDefaultStorage<Coins>(states, "Coins");
        ExtensionsStorageState::BindStorageStateToDefaultStorageNestedDict<Month>(states, "Months");
        ExtensionsStorageState::BindStorageStateInFile<Puzzle>(states,
                                                               "storage/levels/state_puzzle/state_puzzle");
    }

    int GetCoins() { return Resolve<IStorage<Coins>>().SmartState().Get().count; }
    void SetCoins(int count) { Resolve<IStorage<Coins>>().SmartState().Set({count}); }
    IStorage<Month>& Months() { return Resolve<IStorage<Month>>(); }
    IStorage<Puzzle>& PuzzleStates() { return Resolve<IStorage<Puzzle>>(); }

    // The suffix is added to the name as it stands, so "default_1" with ".bak_1" gives
    // "default_1.bak_1".
    static std::filesystem::path PathOf(std::string_view file, std::string_view suffix = {}) {
        return DataFolder() / std::string(file).append(suffix);
    }

    static bool Exists(std::string_view file, std::string_view suffix = {}) {
        return std::filesystem::exists(PathOf(file, suffix));
    }

    /// The JSON in a save file.
    std::string Saved(std::string_view file, std::string_view suffix = {}) {
        const std::optional<std::string> text = TryReadFile(PathOf(file, suffix));
        // Failures come back as text in parentheses, so a comparison that fails shows whether the
        // file was absent or could not be decoded.
        return text ? _encryptor.Decrypt(*text).value_or("(damaged)") : "(missing)";
    }

    void Plant(std::string_view file, std::string_view json) { WriteFile(PathOf(file), Encrypted(json)); }

    std::string Encrypted(std::string_view json) { return _encryptor.Encrypt(json); }

    /// The bytes of every file under "storage".
    static std::map<std::string, std::string> Disk() {
        std::map<std::string, std::string> files;
        // The folder must exist, or the iterator throws. The map sorts by path, so two snapshots
        // compare equal whatever order the disk lists its files in.
        for (const auto& file : std::filesystem::recursive_directory_iterator(PathOf("storage"))) {
            if (file.is_regular_file()) files[file.path()] = ReadFile(file);
        }
        return files;
    }

    static void Wipe() {
        // Empties the data folder but keeps the folder itself.
        for (const auto& file : std::filesystem::directory_iterator(DataFolder()))
            std::filesystem::remove_all(file);
    }

    static void LosePreferences() {
        RemoveFile(PathOf("preferences.json"));
        // The backup goes as well, so that no copy of the preferences is left.
        RemoveFile(PathOf("preferences.json.bak"));
    }

    /// Fails that step for every path that contains `part`.
    static Subscription Break(FileStep broken, std::string part) {
        // `part` is captured by copy, because the handler outlives this call. A part such as
        // "usage_1" also matches "usage_1.bak_2".
        return InterceptFileSteps([=](FileStep step, const std::filesystem::path& path) {
            return step == broken && path.string().find(part) != std::string::npos ? FileFault::Error
                                                                                   : FileFault::None;
        });
    }

private:
    EncryptorBase64 _encryptor{Settings::Get<ConfigEncryptor>()};
};

}  // namespace jigsaw
