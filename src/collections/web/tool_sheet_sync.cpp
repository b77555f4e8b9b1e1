#include "collections/web/tool_sheet_sync.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/format.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline collections {
namespace {

Task<std::string> BodyOf(HttpRequest request) {
    HttpResponse response = co_await SendHttp(request);
    if (!response.Succeeded())
        throw std::runtime_error("Cannot download " + request.url + ": " + response.error);
    co_return std::move(response.body);
}

Task<> WriteWhenDone(Task<std::string> body, std::filesystem::path path) {
    WriteFile(path, co_await std::move(body));
}

/// A new empty file in the system's temporary folder.
std::filesystem::path CreateTemporaryFile() {
    std::string path = (std::filesystem::temp_directory_path() / "sheet-XXXXXX").string();
    const int file = mkstemp(path.data());
    if (file < 0) throw std::runtime_error("Cannot create a temporary file for the sheet");
    close(file);
    return path;
}

}  // namespace

const OptionsSheetParse ToolSheetSync::_optionsSheetParseDefault{
    .urlTemplate = "https://sheets.example.com/sheets/{0}/export?format=tsv&sheet={1}",
    .separatorLine = '\t',
    .shouldDownload = true};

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

Task<> WebClientTool::DownloadFile(std::string url, std::filesystem::path path) const {
    return WriteWhenDone(DownloadString(std::move(url)), std::move(path));
}

Task<std::vector<ToolSheetSync::Row>> ToolSheetSync::Sync(OptionsSheet optionsSheet,
                                                          OptionsSheetParse optionsSheetParse) {
    if (optionsSheetParse.IsEmpty()) optionsSheetParse = _optionsSheetParseDefault;
    const std::filesystem::path path = CreateTemporaryFile();
    if (optionsSheetParse.shouldDownload) {
        co_await DownloadFromRemote(
            GetURL(optionsSheetParse.urlTemplate, optionsSheet.documentKey, optionsSheet.sheetId), path);
    }

    std::vector<std::string> lines = Split(ReplaceAll(ReadFile(path), "\r\n", "\n"), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<Row> rows;
    for (const std::string& line : lines) rows.push_back(Split(line, optionsSheetParse.separatorLine));
    ClearDownloadedFile(path);
    co_return rows;
}

std::string ToolSheetSync::GetURL(std::string_view urlTemplate, std::string_view documentKey,
                                  std::string_view sheetId) {
    return FormatText(urlTemplate, documentKey, sheetId);
}

Task<> ToolSheetSync::DownloadFromRemote(std::string url, std::filesystem::path path) {
    co_await WebClientTool().DownloadFile(std::move(url), std::move(path));
}

void ToolSheetSync::ClearDownloadedFile(const std::filesystem::path& path) {
    WriteFile(path, "");
}

}  // namespace jigsaw::inline collections
