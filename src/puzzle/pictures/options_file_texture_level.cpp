/*
 * Chooses the file-cache options by asking the first handler whose usage matches. For viewing,
 * they follow from the day the level became visible.
 */
#include "puzzle/pictures/options_file_texture_level.hpp"

#include <algorithm>

#include "puzzle/pictures/builder_model_texture_level.hpp"

namespace jigsaw::inline puzzle {

OptionsTextureCacheFile ProviderTextureLevelOptionsFile::GetOptions(std::string_view keyUsage,
                                                                    const ModelLevel& level) const {
    for (const IHandlerTextureLevelOptionsFile* handler : _handlers) {
        if (handler->KeyUsage() == keyUsage) return handler->GetOptions(level);
    }
    return {};
}

OptionsTextureCacheFile HandlerTextureLevelOptionsFileUsageView::GetOptions(const ModelLevel& level) const {
    // The date and the days both come from outside, and their sum must stay within the calendar.
    const DateTime visible = level.DateTimeVisible();
    // A level visible 10 days before MaxValue has its 28 days cut to 10, so AddDays cannot
    // overflow.
    const int days = std::clamp(_config.Value().daysTextureCacheFile, (DateTime::MinValue - visible).Days(),
                                (DateTime::MaxValue - visible).Days());
    const DateTime expiry = visible.AddDays(days);
    // The comparison includes the moment of expiry itself.
    return {.CacheFile = _providerTime.GetTimeNow() <= expiry, .DateTimeExpirationFile = expiry};
}

}  // namespace jigsaw::inline puzzle
