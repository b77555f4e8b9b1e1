#pragma once

#include <memory>
#include <string>
#include <vector>

namespace jigsaw::inline remote_config {

class IRemoteConfigValue;

class IContainerRemoteValues {
public:
    virtual ~IContainerRemoteValues() = default;
    virtual std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() = 0;
};

/// The values in and below a folder of assets, by address. One that cannot be loaded is reported and left
/// out.
class RootContainerRemoteConfig final : public IContainerRemoteValues {
public:
    explicit RootContainerRemoteConfig(std::string folder) : _folder(std::move(folder)) {}

    std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() override;

private:
    std::string _folder;
};

}  // namespace jigsaw::inline remote_config
