#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/owner.hpp"
#include "engine/net/http.hpp"

namespace jigsaw::inline platform {

/// A stand-in for the content servers. While it lives, it answers these from the bundled picture pack:
///
///     content://chunks/daily/<MM_yy>.json       the two months before this one, this one and the next
///     content://pictures/<id>_<quality>.jpg     a bundled level's, or that of any day, "yyyy_MM_dd"
///
/// Everything else is a 404. See docs/content.md.
class ContentPack final : public Owner {
public:
    enum class Behaviour { Serve, Fail, Stall };

    /// `now` is the game's clock.
    explicit ContentPack(std::function<DateTime()> now);

    /// Starts from the setting `content.behaviour`.
    Behaviour behaviour;

private:
    Task<HttpResponse> Answer(HttpRequest request);
    HttpResponse AnswerDailyChunk(std::string_view monthId) const;
    Task<HttpResponse> AnswerPicture(std::string_view name) const;
    std::string PictureOf(std::string_view levelId) const;

    std::function<DateTime()> _now;
    std::vector<std::string> _dailyPictures;
    Subscription _scheme;
};

}  // namespace jigsaw::inline platform
