/*
 * Offers an address to the desktop first and puts up a sheet only when that is refused. OpenLink
 * creates the sheet from its template, translates it and hands it the address, then returns at
 * once. From there the sheet runs itself, until a button or its input capture closes it.
 */
#include "platform/link_opener.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/controls/button.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"
#include "engine/input/event_system.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/templates.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline platform {
namespace {

/// A letter's subject and body are for its mail program; a player copies where it goes.
std::string AddressToShow(std::string_view url) {
    constexpr std::string_view Mail = "mailto:";
    if (!url.starts_with(Mail)) return std::string(url);
    url.remove_prefix(Mail.size());
    // "mailto:NAME?subject=Hi" gives "NAME"; without a '?', find answers npos and substr takes all
    // the rest.
    return std::string(url.substr(0, url.find('?')));
}

class LinkSheet final : public Component {
public:
    static void Describe(Fields<LinkSheet>& fields) {
        fields("buttonCopy", &LinkSheet::_buttonCopy);
        fields("buttonClose", &LinkSheet::_buttonClose);
        fields("labelAddress", &LinkSheet::_labelAddress);
    }

    void Show(const std::string& address) {
        _address = address;
        _labelAddress->SetText(address);
    }

private:
    void OnAwake() override {
        // Without this, a change of scene would take the open sheet away.
        Object().KeepAcrossScenes();
        _buttonCopy->OnClick += {this, &LinkSheet::Copy};
        _buttonClose->OnClick += {this, &LinkSheet::Close};
        _capture.emplace(Object(), Callback<>{this, &LinkSheet::Close});
    }

    void Copy() {
        // The copy comes first, because Close destroys the object that holds the address.
        Application::SetClipboard(_address);
        Close();
    }

    void Close() { Object().Destroy(); }

    Handle<Button> _buttonCopy;
    Handle<Button> _buttonClose;
    Handle<Text> _labelAddress;
    std::string _address;
    std::optional<InputCapture> _capture;
};

JIGSAW_TYPE(LinkSheet);

}  // namespace

void OpenLink(const std::string& url, const IStandInTexts& texts) {
    if (Application::OpenUrl(url)) return;
    static bool told = false;
    // The exchange answers the old value, so the line is logged at the first refusal and not again
    // in this process.
    if (!std::exchange(told, true))
        Log::Info("The desktop has no program that opens links, so their addresses are shown to the player");
    SceneObject& object = Instantiate(Templates::Load("stand_ins/link_sheet"));
    Translate(object, texts);
    object.RequireComponent<LinkSheet>().Show(AddressToShow(url));
}

}  // namespace jigsaw::inline platform
