#include "collections/web/provider_internet_mock.hpp"

#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline collections {

void ConfigMockInternet::Describe(Fields<ConfigMockInternet>& fields) {
    fields("isInternetReachable", &ConfigMockInternet::isInternetReachable);
}

ConfigMockInternet ProviderInternetMock::GetConfigMock() const {
    return _storage.SmartState().Has() ? _storage.SmartState().Get() : ConfigMockInternet{true};
}

}  // namespace jigsaw::inline collections

namespace jigsaw::DiExtensions {

void BindProviderInternetMock(Container& container) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<ConfigMockInternet>(
        container, KeyStorageInternet::ConfigMockInternet);
    container.Bind<ProviderInternetMock>().As<IProviderInternet, IProviderInternetMock>();
}

}  // namespace jigsaw::DiExtensions
