/*
 * Does the loading and reporting for the resource provider templates, which need no knowledge of
 * the asset system's errors. Failures become reports and null results, except that a lack of
 * window system resources throws.
 */
#include "app/values/provider_value_resource.hpp"

#include "engine/core/errors.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/templates.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline app::provider_detail {

SharedObject LoadOrReport(const std::string& path, const TypeInfo& type) {
    try {
        return Assets::Share(path, type);
    } catch (const MissingAsset&) {
        // The report below says all there is to say.
    } catch (const AssetError& error) {
        // An asset that exists but cannot be read gets two reports, this one with the cause and
        // the next with the path; a missing one gets only the latter.
        RirEreruv::Exception(error);
    }
    ReportFailure(path);
    return {};
}

// The path is not reported here, because the caller does so for any null component and would
// repeat it.
SceneObject* LoadTemplate(const std::string& path) {
    try {
        return &Templates::Load(path);
    } catch (const MissingAsset&) {
        // The caller reports it, as it does a template without the part it wants.
    } catch (const AssetError& error) {
        RirEreruv::Exception(error);
    }
    return nullptr;
}

WindowSystemResources& RequireResources() {
    if (WindowSystemResources* resources = WindowSystemResources::Running()) return *resources;
    throw NullError("The window system's resources are not to be had without a window system");
}

void ReportFailure(const std::string& path) {
    RirEreruv::Exception("Failed to load resource at " + path);
}

void ReportFailure(const Resource& resource, WindowSystemResources::LoadParameters parameters) {
    RirEreruv::Exception((parameters.async ? "Failed to load resource " : "Failed to load resource at ") +
                         resource.ToString());
}

}  // namespace jigsaw::inline app::provider_detail
