#include "collections/web/provider_internet.hpp"

#include "engine/di/container.hpp"
#include "platform/reachability.hpp"

namespace jigsaw::inline collections {

bool ProviderInternet::IsReachable() {
    return Reachability::Current() != NetworkReachability::NotReachable;
}

void InstallerInternet::BindProviderInternet(Container& container) {
    container.Bind<ProviderInternet>().As<IProviderInternet>();
}

}  // namespace jigsaw::inline collections
