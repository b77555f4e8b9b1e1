// The coins that finishing the shown set-up pays, written wherever the window has a reward view.

#include "ecs/world/bind_systems.hpp"
#include "engine/core/format.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "features/economy/puzzle_reward/reward_part_completed.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

/// In the template: the label that reads "Reward:  (coin) 45". Every one in the window gets the same text.
class ComponentViewLevelReward final : public WindowComponent {
public:
    // The label is declared required, yet the initializer still checks the handle before it uses
    // it.
    static void Describe(Fields<ComponentViewLevelReward>& fields) {
        fields.Base<WindowComponent>();
        fields("componentLabel", &ComponentViewLevelReward::componentLabel).Required();
    }

    Handle<TextComponent> componentLabel;
};

// Set on the entity of each reward label, so the update can write to them without going back to
// the views.
struct MarkerLabelLevelReward {};

// Gives the label of each reward view an entity. The window is searched once, here, so a view
// added to it later would not be written.
class InitializerViewReward final : public IEcsInitializer {
public:
    InitializerViewReward(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        for (ComponentViewLevelReward* view :
             ExtensionsWindowObject::FindComponents<ComponentViewLevelReward>(_window)) {
            if (view->componentLabel)
                ExtensionsEntityLabel::CreateEntityLabel(_world, *view->componentLabel)
                    .Set<MarkerLabelLevelReward>();
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

/// Rewritten at each change of the shown set-up, from the rewards configured at that moment.
class SystemUpdateLabelReward final : public IEcsSystem {
public:
    SystemUpdateLabelReward(EcsWorld& world, IServicePuzzleReward& servicePuzzleReward,
                            IServiceLocalization& serviceLocalization,
                            IServiceRewardPartComplete& serviceRewardPartComplete)
        : _world(world),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLocalization(serviceLocalization),
          _serviceRewardPartComplete(serviceRewardPartComplete) {}

    void OnUpdate(float) override {
        const EcsEntity options =
            _world.Filter().With<MarkerOptionsSetupPuzzle, SignalPuzzleOptionsChanged>().First();
        if (!options) return;
        // Both services are asked with this one set-up, so the two amounts added below belong to
        // the same choice of cutting and rotation.
        const OptionsSetupPuzzle& setup = options.Get<MarkerOptionsSetupPuzzle>().Options;
        // Finishing pays the puzzle's own coins and those of every step on the way.
        const int coins = _servicePuzzleReward.GetConfigPuzzleReward(setup).coins +
                          _serviceRewardPartComplete.GetModelStepReward(setup).coins;
        // Looked up at each change and not kept from the start, so the word follows the language
        // in use when the label is written.
        const std::string word = _serviceLocalization.GetText(KeyLocalization::PhrasesReward, true);
        // With 30 coins for the puzzle and 15 for its steps, the template is filled with the word
        // and 45. The text is built once, ahead of the loop, as it is the same for every label.
        const std::string text = FormatText(TemplateLabel, word, coins);
        // A window without reward views has no such entity, and the loop then does nothing. No
        // missing entity is reported, unlike for the progress labels, which expect exactly one
        // target.
        for (const EcsEntity label : _world.Filter().With<MarkerLabelLevelReward>())
            _world.Publish(RequestLabelUpdate{label, text});
    }

private:
    static constexpr std::string_view TemplateLabel = TemplateLabelRewardCoins;

    EcsWorld& _world;
    IServicePuzzleReward& _servicePuzzleReward;
    IServiceLocalization& _serviceLocalization;
    IServiceRewardPartComplete& _serviceRewardPartComplete;
};

struct InstallerRewardView final : Installer {
    void InstallBindings(Container& container) override {
        // The system writes to the entities that the initializer makes, so they have to exist
        // before the first set-up change; a change signalled earlier would reach no label.
        BindSystems<InitializerViewReward, SystemUpdateLabelReward>(container);
    }
};

// Registered besides the installer because templates place this component themselves.
JIGSAW_TYPE(ComponentViewLevelReward);
JIGSAW_TYPE(InstallerRewardView);

}  // namespace
}  // namespace jigsaw::inline features
