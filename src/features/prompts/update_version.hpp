// The offer to update the game, among the dialogs that greet the player: a build below the remote hard
// version must update, one below the soft version is invited to.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

struct KeyUpdateVersion {
    static constexpr auto Hard = "update_version_hard";
    static constexpr auto Soft = "update_version_soft";
};

/// A version text read as its runs of digits: "2.10.0-rc4" is 2, 10, 0, 4. More numbers rank above fewer
/// when the shared ones agree, so 1.2.0 is above 1.2. A run too long for a number is logged and leaves the
/// version empty, which is below every version that has a number.
class BuildVersion {
public:
    BuildVersion() = default;
    explicit BuildVersion(std::string version);

    const std::string& Version() const { return _version; }
    const std::vector<int>& Numbers() const { return _numbers; }

    /// Negative, zero or positive: the first difference of the numbers, or else of their counts.
    int CompareTo(const BuildVersion& other) const;

private:
    std::string _version;
    std::vector<int> _numbers;
};

class IServiceGameVersion {
public:
    virtual ~IServiceGameVersion() = default;
    /// The running build's, read once.
    virtual const BuildVersion& GetBuildVersion() = 0;
};

/// Opens the game's page in the store.
class ICommandOpenRouteMarket {
public:
    virtual ~ICommandOpenRouteMarket() = default;
    virtual Task<> OpenRouteToMarket() = 0;
};

/// Into the project's container: the versions, the store route, both dialogs and their handlers of the
/// dialogs flow.
struct InstallerUpdateVersion {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
