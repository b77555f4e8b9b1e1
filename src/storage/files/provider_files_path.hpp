#pragma once

#include <filesystem>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline storage {

/// The folder under which the game keeps its saves and caches. Main thread only.
class IProviderFilesPath {
public:
    virtual ~IProviderFilesPath() = default;
    virtual std::filesystem::path Get() const = 0;
};

class IHandlerFilesPath {
public:
    virtual ~IHandlerFilesPath() = default;

    /// Empty when it has no answer.
    virtual std::filesystem::path Get() const = 0;
};

/// The first answer of its handlers, or else the data folder.
class ProviderFilesPath final : public IProviderFilesPath {
public:
    explicit ProviderFilesPath(std::vector<IHandlerFilesPath*> handlers) : _handlers(std::move(handlers)) {}

    std::filesystem::path Get() const override;

private:
    std::vector<IHandlerFilesPath*> _handlers;
};

struct InstallerPathProvision : FeatureInstaller<InstallerPathProvision> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline storage
