// Graph actions of the ads.
#include "app/support/graph_states.hpp"
#include "engine/reflect/fields.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"

namespace jigsaw::inline features {
namespace {

/// Offers a full-screen ad at a placement, and goes on however that ends.
class ActionShowAdFullscreen final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionShowAdFullscreen>& fields) {
        fields("adFormat", &ActionShowAdFullscreen::_adFormat).Required();
        fields("placement", &ActionShowAdFullscreen::_placement).Required();
    }

    void Inject(Injector& inject) override { inject(_command); }

private:
    Task<bool> Invoke() override {
        co_await _command->ShowAd(_adFormat, ViewModelAd(_placement));
        co_return true;
    }

    std::string _adFormat;
    std::string _placement;
    Dependency<ICommandShowAdFullscreen> _command;
};

JIGSAW_TYPE(ActionShowAdFullscreen);

}  // namespace
}  // namespace jigsaw::inline features
