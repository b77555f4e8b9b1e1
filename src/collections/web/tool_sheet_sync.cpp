#include "collections/web/tool_sheet_sync.hpp"

#include "engine/core/format.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline collections {
namespace {

constexpr auto UrlTemplateDefault = "https://sheets.example.com/sheets/{0}/export?format=tsv&sheet={1}";

Task<std::string> BodyOf(HttpRequest request) {
    HttpResponse response = co_await SendHttp(request);
    if (!response.Succeeded())
        throw std::runtime_error("Cannot download " + request.url + ": " + response.error);
    co_return std::move(response.body);
}

}  // namespace

Task<std::string> WebClientTool::DownloadString(std::string url) const {
    return BodyOf({.url = std::move(url),
                   .timeoutSeconds = 100,
                   .headers = {{"User-Agent", "SheetSync/1.0"},
                               {"DNT", "1"},
                               {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                               {"Accept-Encoding", "deflate"},
                               {"Accept-Language", "en-US,en;q=0.5"}},
                   .cookieJar = _container});
}

Task<std::vector<ToolSheetSync::Row>> ToolSheetSync::Sync(OptionsSheet optionsSheet,
                                                          OptionsSheetParse optionsSheetParse) {
    if (optionsSheetParse.IsEmpty()) optionsSheetParse = {.urlTemplate = UrlTemplateDefault};
    if (!optionsSheetParse.shouldDownload) co_return {};

    const std::string text = co_await WebClientTool().DownloadString(
        GetURL(optionsSheetParse.urlTemplate, optionsSheet.documentKey, optionsSheet.sheetId));

    std::vector<std::string> lines = Split(ReplaceAll(text, "\r\n", "\n"), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<Row> rows;
    for (const std::string& line : lines) rows.push_back(Split(line, optionsSheetParse.separatorLine));
    co_return rows;
}

std::string ToolSheetSync::GetURL(std::string_view urlTemplate, std::string_view documentKey,
                                  std::string_view sheetId) {
    return FormatText(urlTemplate, documentKey, sheetId);
}

}  // namespace jigsaw::inline collections
