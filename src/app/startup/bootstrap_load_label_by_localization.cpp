/*
 * Picks a language code when the component wakes, finds the item with that key among the
 * configured logos and hands its sprite to the image. The list is searched up to twice: once to
 * see whether the device's language has an item, and once for the language finally chosen.
 */
#include <algorithm>

#include "app/startup/state_localization.hpp"
#include "engine/core/culture.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/references.hpp"
#include "storage/states/storage_preferences.hpp"

namespace jigsaw::inline app {
namespace {

struct ConfigGraphicsLogo {
    static void Describe(Fields<ConfigGraphicsLogo>& fields) {
        fields("key", &ConfigGraphicsLogo::key);
        fields("sprite", &ConfigGraphicsLogo::sprite);
        fields.Positional();
    }

    // Judged by the key alone: an item with a key but no sprite still counts as found, and the
    // image is then left as it was.
    bool IsEmpty() const { return key.empty(); }

    /// A two-letter language code.
    std::string key;
    std::shared_ptr<Sprite> sprite;
};

struct ContainerConfigGraphicsLogo {
    static void Describe(Fields<ContainerConfigGraphicsLogo>& fields) {
        fields("items", &ContainerConfigGraphicsLogo::items);
    }

    std::vector<ConfigGraphicsLogo> items;
};

/// Shows the logo of the player's language, before the saves are loaded. Without one the image keeps its
/// picture.
class BootstrapLoadLabelByLocalization final : public Component {
public:
    static void Describe(Fields<BootstrapLoadLabelByLocalization>& fields) {
        fields("image", &BootstrapLoadLabelByLocalization::_image);
        fields("languageDefault", &BootstrapLoadLabelByLocalization::_languageDefault);
        fields("containerConfig", &BootstrapLoadLabelByLocalization::_containerConfig);
    }

private:
    void OnAwake() override {
        const ConfigGraphicsLogo logo = FindLogo(Language());
        if (logo.sprite) _image->SetSprite(logo.sprite);
    }

    std::string Language() const {
        const StoragePreferences<StateLocalization> storage{std::string(StateLocalization::KeyPreferences)};
        // A stored language wins without a look at the list, so the default is not tried when no
        // item has it.
        if (std::string stored = storage.SmartState().Get().language; !stored.empty()) return stored;
        const std::string device = Culture::Device().TwoLetterLanguage();
        // With items "en" and "fr" and the default "en", a device set to "fr" gives "fr" and one
        // set to "de" gives "en".
        return FindLogo(device).IsEmpty() ? _languageDefault : device;
    }

    /// An empty item when none has that key.
    ConfigGraphicsLogo FindLogo(std::string_view language) const {
        const std::vector<ConfigGraphicsLogo>& items = _containerConfig.items;
        // The match is exact, case included, and the first of two items with the same key wins.
        const auto found = std::ranges::find(items, language, &ConfigGraphicsLogo::key);
        return found == items.end() ? ConfigGraphicsLogo{} : *found;
    }

    Handle<Image> _image;
    std::string _languageDefault;
    ContainerConfigGraphicsLogo _containerConfig;
};

JIGSAW_TYPE(BootstrapLoadLabelByLocalization);

}  // namespace
}  // namespace jigsaw::inline app
