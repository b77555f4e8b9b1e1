#include "storage/files/provider_files_path.hpp"

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline storage {
namespace {

/// A phone gives each application a private folder. A desktop has none apart from the data folder.
class HandlerFilesPathInternal final : public IHandlerFilesPath {
public:
    std::filesystem::path Get() const override { return {}; }
};

class HandlerFilesPathExternal final : public IHandlerFilesPath {
public:
    std::filesystem::path Get() const override { return DataFolder(); }
};

}  // namespace

std::filesystem::path ProviderFilesPath::Get() const {
    for (const IHandlerFilesPath* handler : _handlers) {
        if (std::filesystem::path path = handler->Get(); !path.empty()) return path;
    }
    return DataFolder();
}

void InstallerPathProvision::InstallBindings(Container& container) {
    container.Bind<HandlerFilesPathInternal>().As<IHandlerFilesPath>();
    container.Bind<HandlerFilesPathExternal>().As<IHandlerFilesPath>();
    container.Bind<ProviderFilesPath>().As<IProviderFilesPath>();
}

}  // namespace jigsaw::inline storage
