// For authoring tools: fetches a sheet of an online spreadsheet. The running game does not use it.
#pragma once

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

struct ToolSheetSync {
    using Row = std::vector<std::string>;

    /// The sheet's lines, empty cells included. Empty options stand for the tab-separated export.
    static Task<std::vector<Row>> Sync(OptionsSheet optionsSheet, OptionsSheetParse optionsSheetParse = {});

    static std::string GetURL(std::string_view urlTemplate, std::string_view documentKey,
                              std::string_view sheetId);
};

}  // namespace jigsaw::inline collections
