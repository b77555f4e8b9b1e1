#include "storage/files/saves_password.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/parse.hpp"
#include "storage/files/provider_file_backuped.hpp"
#include "storage/files/storage_file_text.hpp"

namespace jigsaw::inline storage {
namespace {

/// A copy of a document: `<file name>_<number>`, then perhaps `.bak_<number>`, then perhaps `.bkpRp`. Not a
/// temporary file, a damaged one set aside, nor the journal, whose texts are the same as the files'.
bool IsCopyOfDocument(std::string_view name) {
    std::string_view rest = name.substr(std::min(name.find('.'), name.size()));
    const std::string_view base = name.substr(0, name.size() - rest.size());
    const std::size_t number = base.rfind('_');
    if (number == std::string_view::npos || number == 0 || !TryParseInt(base.substr(number + 1)))
        return false;
    if (rest.starts_with(".bak_")) {
        rest.remove_prefix(5);
        const std::size_t end = std::min(rest.find('.'), rest.size());
        if (!TryParseInt(rest.substr(0, end))) return false;
        rest.remove_prefix(end);
    }
    return rest.empty() || rest == ".bkpRp";
}

}  // namespace

void RequireSavesOpen(const std::filesystem::path& folder, IConverterStorageData& converter) {
    const std::filesystem::path saves = folder / "storage";
    std::error_code fault;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(saves, fault))) return;

    std::vector<std::pair<std::uintmax_t, std::filesystem::path>> copies;
    for (auto entry = std::filesystem::recursive_directory_iterator(saves, fault);
         !fault && entry != std::filesystem::recursive_directory_iterator(); entry.increment(fault)) {
        std::error_code unknown;
        if (entry->symlink_status(unknown).type() != std::filesystem::file_type::regular || unknown) continue;
        if (!IsCopyOfDocument(entry->path().filename().string())) continue;
        // An empty copy is what a first save or a cut write leaves, and says nothing of the password.
        const std::uintmax_t size = entry->file_size(unknown);
        if (!unknown && size > 0 && size <= MaxDocumentBytes) copies.emplace_back(size, entry->path());
    }
    // A folder that cannot be listed whole is the load's to report, file by file.
    if (fault) return;
    // The smallest first: the first that opens settles it.
    std::ranges::sort(copies);
    int read = 0;
    for (const auto& [size, path] : copies) {
        std::string text;
        try {
            text = ReadToEnd(path);
        } catch (const std::exception&) {
            continue;  // What the disk refuses says nothing of the password; the load reports it.
        }
        ++read;
        try {
            if (converter.Parse(text)) return;
        } catch (const std::exception&) {
            // Under another password a text may pass the cipher's check by chance, and then is no JSON.
        }
    }
    if (read == 0) return;
    throw SavesPasswordError(fmt::format(
        "The password of the saves in the settings opens none of the {} save files in {}, which are left as "
        "they are: start with the password that wrote them",
        read, saves.string()));
}

}  // namespace jigsaw::inline storage
