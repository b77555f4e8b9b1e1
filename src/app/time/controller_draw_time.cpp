#include "app/time/provider_time.hpp"
#include "engine/core/culture.hpp"
#include "engine/di/injector.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline app {
namespace {

/// Shows the game clock while it runs on a tester's date, so that nobody takes that date for the real one.
class ControllerDrawTime final : public Component {
public:
    static void Describe(Fields<ControllerDrawTime>& fields) { fields("label", &ControllerDrawTime::_label); }

    void Inject(Injector& inject) override { inject(_providerTime); }

private:
    void OnUpdate() override {
        const bool isMock = _providerTime->IsTimeMock();
        _label->Object().SetActive(isMock);
        if (isMock) _label->SetText(_providerTime->GetTimeNow().ToString("F", Culture::Device()));
    }

    Handle<Text> _label;
    Dependency<IProviderTime> _providerTime;
};

JIGSAW_TYPE(ControllerDrawTime);

}  // namespace
}  // namespace jigsaw::inline app
