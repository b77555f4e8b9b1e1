#include "engine/host/preferences.hpp"

#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline engine {
namespace {

namespace fs = std::filesystem;

using Values = OrderedMap<std::string, std::string>;

/// Far above what the game keeps here; beyond it, reading alone would hold the start.
constexpr std::uintmax_t MostBytes = 16 << 20;

std::optional<Values> Load(const fs::path& path) {
    try {
        if (!fs::exists(path)) return std::nullopt;
        const Json json = Json::Parse(ReadFile(path, MostBytes));
        Values values;
        for (const auto& [key, value] : json.Members()) values[key] = value.AsString();
        return values;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot read the preferences in {}: {}", path.string(), error.what()));
        // Left in place, it would push out the good backup at the next save.
        Guarded([&] { SetFileAside(path); });
        return std::nullopt;
    }
}

class Store {
public:
    Store() {
        std::optional<Values> loaded = Load(_path);
        if (!loaded) {
            loaded = Load(_backupPath);
            changed = loaded.has_value();
        }
        if (loaded) values = std::move(*loaded);
    }

    ~Store() {
        Guarded([this] { Flush(); });
    }

    void Save() {
        if (isStopped || !changed.exchange(false)) return;
        Json json = Json::Object();
        for (const auto& [key, value] : values) json.Members().emplace_back(key, value);
        _writer.Run([this, text = json.DumpIndented(), version = ++_newestVersion] { Write(text, version); })
            .Forget();
    }

    void Flush() {
        // A write that is still under way may yet fail, and is then due again.
        _writer.Drain();
        Save();
        _writer.Drain();
    }

    /// Drops the write that the worker has not begun.
    void Abandon() { ++_newestVersion; }

    Values values;
    std::atomic<bool> changed = false;
    bool isStopped = false;

private:
    /// On the worker.
    void Write(const std::string& text, int version) {
        if (version != _newestVersion) return;
        try {
            // The next start would set it aside unread, and take the older backup.
            if (text.size() > MostBytes)
                throw std::length_error(fmt::format("{} is not written: it would hold more than {} bytes",
                                                    _path.string(), MostBytes));
            // Another game that took the folder keeps its own preferences, which name its backups: looked at
            // again after the slow write, since the game learns of it on another thread.
            if (FolderLock::IsAnyTaken()) return;
            WriteFile(_temporaryPath, text);
            if (FolderLock::IsAnyTaken()) return;
            ReplaceFile(_temporaryPath, _path, _backupPath);
            _reasonLogged.clear();
        } catch (const std::exception& error) {
            changed = true;
            std::error_code ignored;
            fs::remove(_temporaryPath, ignored);
            // Each change tries again, and a full disk would otherwise be logged at every one.
            const auto* failure = dynamic_cast<const fs::filesystem_error*>(&error);
            std::string reason = failure ? failure->code().message() : error.what();
            if (reason != std::exchange(_reasonLogged, reason)) Log::Exception(error);
        }
    }

    const fs::path _path = DataFolder() / "preferences.json";
    const fs::path _backupPath = _path.string() + ".bak";
    const fs::path _temporaryPath = _path.string() + ".tmp";
    std::atomic<int> _newestVersion = 0;
    /// On the worker: the reason of the last failure, until a write succeeds.
    std::string _reasonLogged;
    WorkQueue _writer;
};

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return EngineLocal<Store>().values.GetOr(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) {
    return EngineLocal<Store>().values.contains(key);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Store& store = EngineLocal<Store>();
    if (const std::string* old = store.values.TryGet(key); old && *old == value) return;
    store.values.insert_or_assign(key, std::move(value));
    store.changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = EngineLocal<Store>();
    if (store.values.erase(key) > 0) store.changed = true;
}

void Preferences::DeleteAll() {
    Store& store = EngineLocal<Store>();
    if (store.values.empty()) return;
    store.values.clear();
    store.changed = true;
}

void Preferences::WriteAgain() {
    Store& store = EngineLocal<Store>();
    if (!store.values.empty()) store.changed = true;
}

void Preferences::Save() {
    if (Store* store = FindEngineLocal<Store>()) store->Save();
}

void Preferences::Flush() {
    if (Store* store = FindEngineLocal<Store>()) store->Flush();
}

void Preferences::StopWriting() {
    Store& store = EngineLocal<Store>();
    store.isStopped = true;
    store.Abandon();
}

}  // namespace jigsaw::inline engine
