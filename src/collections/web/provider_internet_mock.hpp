// Lets a tester make the game believe that it is offline.
#pragma once

#include <string_view>

#include "collections/web/provider_internet.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline collections {

struct KeyStorageInternet {
    static constexpr std::string_view ConfigMockInternet = "ConfigMockInternet";
};

struct ConfigMockInternet {
    static void Describe(Fields<ConfigMockInternet>& fields);

    bool isInternetReachable = false;
};

class IProviderInternetMock {
public:
    virtual ~IProviderInternetMock() = default;

    /// False until a setting is stored, although `GetConfigMock` then offers "reachable".
    virtual bool IsReachable() = 0;
    virtual ConfigMockInternet GetConfigMock() const = 0;
    virtual void SetConfigMock(ConfigMockInternet config) = 0;
};

class ProviderInternetMock final : public IProviderInternet, public IProviderInternetMock {
public:
    explicit ProviderInternetMock(IStorage<ConfigMockInternet>& storage) : _storage(storage) {}

    bool IsReachable() override { return _storage.SmartState().Get().isInternetReachable; }
    ConfigMockInternet GetConfigMock() const override;
    void SetConfigMock(ConfigMockInternet config) override { _storage.SmartState().Set(config); }

private:
    IStorage<ConfigMockInternet>& _storage;
};

}  // namespace jigsaw::inline collections

namespace jigsaw::DiExtensions {

/// For a test build, in place of `InstallerInternet`.
void BindProviderInternetMock(Container& container);

}  // namespace jigsaw::DiExtensions
