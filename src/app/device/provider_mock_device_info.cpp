/*
 * Keeps the pretended device in a storage and falls back to a fixed default while that storage is
 * empty. The binding function registers the storage and the provider together, as the provider's
 * constructor asks for the storage.
 */
#include "app/device/provider_mock_device_info.hpp"

#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline app {
namespace {

struct KeyStorageMock {
    static constexpr std::string_view ConfigMockDeviceInfo = "ConfigMockDeviceInfo";
};

class ProviderMockDeviceInfo final : public IProviderMockDeviceInfo {
public:
    explicit ProviderMockDeviceInfo(IStorage<ConfigMockDeviceInfo>& storage) : _storage(storage) {}

    ConfigMockDeviceInfo GetConfigMock() const override {
        // The default is returned without being stored, so the storage stays empty until
        // SetConfigMock is called.
        return _storage.SmartState().Has() ? _storage.SmartState().Get() : Default;
    }
    void SetConfigMock(const ConfigMockDeviceInfo& config) override { _storage.SmartState().Set(config); }

private:
    // At 360 dpi the mock screen provider gives a scale of 360 / 160 = 2.25. This platform is not
    // among those that GetRuntimePlatforms offers.
    static constexpr ConfigMockDeviceInfo Default{360, WindowSystemDeviceType::Phone,
                                                  RuntimePlatform::DesktopEditor};

    IStorage<ConfigMockDeviceInfo>& _storage;
};

}  // namespace

void ConfigMockDeviceInfo::Describe(Fields<ConfigMockDeviceInfo>& fields) {
    fields("dpi", &ConfigMockDeviceInfo::dpi);
    fields("deviceType", &ConfigMockDeviceInfo::deviceType);
    fields("platform", &ConfigMockDeviceInfo::platform);
}

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

void BindProviderMockDeviceInfo(Container& container) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<ConfigMockDeviceInfo>(
        container, KeyStorageMock::ConfigMockDeviceInfo);
    container.Bind<ProviderMockDeviceInfo>().As<IProviderMockDeviceInfo>();
}

}  // namespace jigsaw::DiExtensions
