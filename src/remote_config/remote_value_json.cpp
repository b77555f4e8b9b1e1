/*
 * Checks the JSON texts of configuration records and turns failures on remote ones into refusals.
 * ProcessUpdate in the header runs the check for known members, the reading and the update inside
 * OfferJson, so an exception from any of them becomes a logged false. Authored defaults go through
 * RejectUnknownMembers outside OfferJson, so its exception is not caught here.
 */
#include "remote_config/remote_value_json.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/strings.hpp"
#include "engine/reflect/record_codec.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline remote_config {

bool remote_detail::OfferJson(std::string_view key, const std::function<bool()>& take) {
    try {
        return take();
    } catch (const std::exception& error) {
        // The reasons never quote the text itself, which may be long. The last good value holds.
        RirEreruv::Exception(fmt::format("Exception at remote config value {}", key));
        RirEreruv::Exception(error);
        return false;
    }
}

void remote_detail::RejectUnknownMembers(const Json& written, const Json& understood) {
    if (written.IsObject() && understood.IsObject()) {
        for (const auto& [name, value] : written.Members()) {
            if (const Json* member = understood.Find(name)) {
                // If a holds b in the text but only c in the record, the walk descends into a and
                // throws for b.
                RejectUnknownMembers(value, *member);
            } else if (!value.IsNull()) {
                throw JsonError(fmt::format("the default has an unknown member '{}'", name));
            }
        }
    } else if (written.IsArray() && understood.IsArray()) {
        // Lists are compared pair by pair up to the end of the shorter one; items beyond it are
        // not checked.
        const std::size_t count = std::min(written.Items().size(), understood.Items().size());
        for (std::size_t i = 0; i < count; ++i)
            RejectUnknownMembers(written.Items()[i], understood.Items()[i]);
    }
}

void remote_detail::RefuseRecordOfNoKnownMember(std::string_view text, const Codec& codec) {
    const auto* record = dynamic_cast<const RecordCodec*>(&codec);
    // Blank text passes here because the reading that follows finds no value in it and refuses it
    // without a log line.
    if (!record || record->All().empty() || IsBlank(text)) return;
    const Json written = Json::Parse(text);
    if (!written.IsObject()) return;
    const bool known = std::ranges::any_of(written.Members(), [record](const Json::Member& member) {
        // For a record that reads size, an object with size 3 and an unknown x passes; an empty
        // object, or one whose size is null, is refused.
        return !member.second.IsNull() && record->ReadsMember(member.first);
    });
    if (!known) throw JsonError("it holds none of the members that the game knows");
}

}  // namespace jigsaw::inline remote_config
