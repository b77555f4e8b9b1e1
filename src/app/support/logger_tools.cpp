/*
 * Decides whether a tag may log from a table of switches, which asking about an unknown tag can
 * itself fill.
 */
#include "app/support/logger_tools.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ConfigLogger);

void ConfigLogger::Describe(Fields<ConfigLogger>& fields) {
    fields("defaultAllTagsAllowed", &ConfigLogger::defaultAllTagsAllowed);
    fields("autoFillOnUsage", &ConfigLogger::autoFillOnUsage);
    fields("tagsContainerLogs", &ConfigLogger::tagsContainerLogs);
}

bool ConfigLogger::CanLogTag(std::string_view tag) {
    if (autoFillOnUsage) UpdateTagUsage(tag);
    // With autoFillOnUsage on, the tag has just been added, so the fallback serves only when it is
    // off.
    const auto known = tagsContainerLogs.find(tag);
    return known == tagsContainerLogs.end() ? defaultAllTagsAllowed : known->second;
}

void ConfigLogger::UpdateTagUsage(std::string_view tag) {
    // The default is copied into the entry, so changing defaultAllTagsAllowed later leaves
    // recorded tags as they are.
    tagsContainerLogs.try_emplace(tag, defaultAllTagsAllowed);
}

void ConfigLogger::UpdateEnabled(bool value) {
    for (auto& [tag, isEnabled] : tagsContainerLogs) isEnabled = value;
}

}  // namespace jigsaw::inline app
