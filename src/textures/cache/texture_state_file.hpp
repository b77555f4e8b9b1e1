// The saved record of each cached picture file. There is no other index of the cache's folder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline textures {

struct StateTextureFile {
    std::string quality;
    /// Kept however long ago it expired.
    bool blocked = false;
    std::string metadata;
    /// When the file was written.
    DateTime dateUsage;
    DateTime dateExpiration;

    static void Describe(Fields<StateTextureFile>& fields);

    bool IsEmpty() const { return quality.empty(); }
    /// As indented JSON.
    std::string ToString() const;
};

class IServiceTextureStateFile {
public:
    virtual ~IServiceTextureStateFile() = default;

    /// Does nothing for a key without a record, so write the file first.
    virtual void SetTextureBlock(const std::string& keyTexture, bool value) = 0;
    virtual void SetStateFile(const std::string& keyTexture, StateTextureFile state) = 0;
    /// Empty when there is none.
    virtual StateTextureFile GetStateFile(const std::string& keyTexture) const = 0;
    virtual void RemoveStateFile(const std::string& keyTexture) = 0;
    virtual std::vector<std::string> GetAllTextures() const = 0;
};

class ServiceTextureStateFile final : public IServiceTextureStateFile {
public:
    explicit ServiceTextureStateFile(IStorage<StateTextureFile>& storage) : _storage(storage) {}

    void SetTextureBlock(const std::string& keyTexture, bool value) override;
    void SetStateFile(const std::string& keyTexture, StateTextureFile state) override {
        _storage.Set(keyTexture, std::move(state));
    }
    StateTextureFile GetStateFile(const std::string& keyTexture) const override {
        return _storage.Get(keyTexture);
    }
    void RemoveStateFile(const std::string& keyTexture) override { _storage.Remove(keyTexture); }
    std::vector<std::string> GetAllTextures() const override { return _storage.Keys(); }

private:
    IStorage<StateTextureFile>& _storage;
};

}  // namespace jigsaw::inline textures
