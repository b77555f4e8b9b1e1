#include "app/values/provider_value_resource.hpp"

#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline app::provider_detail {

SharedObject LoadOrReport(const std::string& path, const TypeInfo& type) {
    try {
        return Assets::Share(path, type);
    } catch (const MissingAsset&) {
        // The report below says all there is to say.
    } catch (const AssetError& error) {
        Log::Exception(error);
    }
    Log::Exception("Failed to load resource at " + path);
    return {};
}

void ReportFailure(const Resource& resource, LoadParameters parameters) {
    Log::Exception((parameters.async ? "Failed to load resource " : "Failed to load resource at ") +
                   resource.ToString());
}

}  // namespace jigsaw::inline app::provider_detail
