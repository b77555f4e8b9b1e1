// For authoring tools: fetches a sheet of an online spreadsheet. The running game does not use it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.hpp"

namespace jigsaw::inline collections {

/// Downloads as a browser would: with its headers, and with cookies kept between requests.
class WebClientTool {
public:
    /// Fails with std::runtime_error unless the answer is a success.
    Task<std::string> DownloadString(std::string url) const;
    /// Writes the answer into the file; fails as `DownloadString` does, or with the file's error.
    Task<> DownloadFile(std::string url, std::filesystem::path path) const;

private:
    std::shared_ptr<CookieJar> _container = std::make_shared<CookieJar>();
};

struct OptionsSheet {
    std::string documentKey;
    std::string sheetId;
};

struct OptionsSheetParse {
    /// {0} is the document's key and {1} the sheet's id.
    std::string urlTemplate;
    /// Separates the cells of a line.
    char separatorLine = '\t';
    bool shouldDownload = true;

    bool IsEmpty() const { return urlTemplate.empty(); }
};

/// Downloads into a temporary file of its own, which it empties once read but leaves in place; a failed
/// download leaves it as it is.
struct ToolSheetSync {
    using Row = std::vector<std::string>;

    /// The tab-separated export of the sheet.
    static const OptionsSheetParse _optionsSheetParseDefault;

    /// The sheet's lines, empty cells included. Options without a template stand for the default ones.
    static Task<std::vector<Row>> Sync(OptionsSheet optionsSheet, OptionsSheetParse optionsSheetParse = {});

    static std::string GetURL(std::string_view urlTemplate, std::string_view documentKey,
                              std::string_view sheetId);

private:
    static Task<> DownloadFromRemote(std::string url, std::filesystem::path path);
    static void ClearDownloadedFile(const std::filesystem::path& path);
};

}  // namespace jigsaw::inline collections
