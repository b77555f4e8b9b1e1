/*
 * Answers requests for `content` URLs from the program's own assets. The constructor registers the
 * scheme, and Answer sorts each request by its path into a month's list of daily levels, a picture
 * or a 404. The day ids in such a list also work as picture names, which PictureOf maps to the
 * daily pictures. `behaviour` is looked at on each request and can hold it up or make it fail.
 */
#include "platform/content_pack.hpp"

#include "engine/core/files.hpp"
#include "engine/host/settings.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline platform {
namespace {

// In June these limits serve April, May, June and July; other months get a 404.
constexpr int MonthsBack = 2;
constexpr int MonthsAhead = 1;
constexpr std::string_view DayFormat = "yyyy_MM_dd";

struct SettingsContent {
    static constexpr std::string_view Section = "content";
    static void Describe(Fields<SettingsContent>& fields) {
        fields("behaviour", &SettingsContent::behaviour);
    }

    ContentPack::Behaviour behaviour = ContentPack::Behaviour::Serve;
};

HttpResponse NotFound() {
    return HttpResponse::Answer(404);
}

// The prefix is cut off before the suffix is tested, so the two cannot share characters.
// "chunks/daily/06_24.json" gives "06_24", as a view into `text`.
std::optional<std::string_view> Between(std::string_view text, std::string_view prefix,
                                        std::string_view suffix) {
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    if (!text.ends_with(suffix)) return std::nullopt;
    text.remove_suffix(suffix.size());
    return text;
}

// `month` has to be the first of its month, as the list starts at the day given. It ends where the
// month changes, so its length needs no table.
std::string DailyChunk(DateTime month) {
    Json levels = Json::Array();
    for (DateTime day = month; day.Month() == month.Month(); day = day.AddDays(1)) {
        levels.Add(Json::Object({{"id", day.ToString(DayFormat)}}));
    }
    return Json::Object({{"version", 1}, {"levels", levels}}).Dump();
}

}  // namespace

// The handler keeps `this`, so the pack must not move while the scheme is registered.
ContentPack::ContentPack(std::function<DateTime()> now)
    : behaviour(Settings::Get<SettingsContent>().behaviour),
      _now(std::move(now)),
      _dailyPictures(
          FromJsonValue<std::vector<std::string>>(Json::Parse(Assets::Text("content/index")).At("daily"))),
      _scheme(
          RegisterUrlScheme("content", [this](HttpRequest request) { return Answer(std::move(request)); })) {}

Task<HttpResponse> ContentPack::Answer(HttpRequest request) {
    // A stalled request goes on with the behaviour that ended the wait, so a change from Stall to
    // Fail gives it the connection error.
    co_await WaitUntil([this] { return behaviour != Behaviour::Stall; });
    if (behaviour == Behaviour::Fail)
        co_return HttpResponse::ConnectionError("The picture pack is set to fail");

    const std::string_view path = WithoutScheme(request.url);
    // Chunks are answered inside the call: start-up asks for every month in turn.
    if (const auto monthId = Between(path, "chunks/daily/", ".json")) co_return AnswerDailyChunk(*monthId);
    if (const auto name = Between(path, "pictures/", ".jpg")) co_return co_await AnswerPicture(*name);
    co_return NotFound();
}

HttpResponse ContentPack::AnswerDailyChunk(std::string_view monthId) const {
    const DateTime now = _now();
    for (int offset = -MonthsBack; offset <= MonthsAhead; ++offset) {
        // Counting from the first gives DailyChunk its start and avoids days that some months
        // lack. In January, offset -2 is November of the year before.
        const DateTime month = DateTime(now.Year(), now.Month(), 1).AddMonths(offset);
        if (month.ToString("MM_yy") == monthId) return HttpResponse::Answer(200, DailyChunk(month));
    }
    return NotFound();
}

Task<HttpResponse> ContentPack::AnswerPicture(std::string_view name) const {
    // The last underscore counts, because a day id has its own: "2024_06_15_hd" splits into
    // "2024_06_15" and "_hd".
    const std::size_t quality = name.rfind('_');
    if (quality == std::string_view::npos || !IsPlainFileName(name)) return TaskFromResult(NotFound());

    const std::string picture = PictureOf(name.substr(0, quality)) + std::string(name.substr(quality));
    const auto file = Assets::FindFile("content/pictures/" + picture, ".jpg");
    if (!file) return TaskFromResult(NotFound());
    // The job owns a copy of the path, so it does not depend on `name`, a view into the request's
    // URL.
    return RunOnWorker([path = *file] { return HttpResponse::Answer(200, ReadFile(path)); });
}

/// The daily pictures belong to no date. Days take them in turn, so a day always has the same one.
std::string ContentPack::PictureOf(std::string_view levelId) const {
    const std::optional<DateTime> day = DateTime::TryParseExact(levelId, DayFormat);
    // An id that is not a day already names its picture. The test for an empty list also keeps the
    // remainder below from dividing by zero.
    if (!day || _dailyPictures.empty()) return std::string(levelId);

    const auto count = std::ssize(_dailyPictures);
    // Adding `count` keeps days before 1970 in range: with 5 pictures, day 7 gives 2, and day -1
    // gives (-1 + 5) % 5 = 4. Changing the list's length or order changes which picture a day has.
    return _dailyPictures[((*day - DateTime::UnixEpoch).Days() % count + count) % count];
}

}  // namespace jigsaw::inline platform
