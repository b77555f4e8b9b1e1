#include "features/content/update_block_texture_level.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline features {
namespace {

/// While the condition holds, a blocked picture of that quality stays blocked.
struct HandlerUpdateBlockTextureLevel {
    std::string KeyQuality;
    SharedConditionLevel condition;
};

class InitializableUpdateBlockTextureLevel final : public IInitializableProject {
public:
    InitializableUpdateBlockTextureLevel(IServiceTextureStateFile& states, IBuilderModelTextureLevel& builder,
                                         IServiceLevels& serviceLevels,
                                         std::vector<HandlerUpdateBlockTextureLevel*> handlers)
        : _states(states), _builder(builder), _serviceLevels(serviceLevels), _handlers(std::move(handlers)) {}

    Task<> InitializeProject() override {
        for (const std::string& key : _states.GetAllTextures()) {
            const StateTextureFile state = _states.GetStateFile(key);
            if (!state.IsEmpty() && state.blocked) _states.SetTextureBlock(key, ShouldBlock(state));
        }
        return {};
    }

private:
    bool ShouldBlock(const StateTextureFile& state) const {
        const ModelLevel level =
            _serviceLevels.GetModelLevel(_builder.ParseTextureMetadata(state.metadata).levelId);
        if (level.IsEmpty()) return false;
        for (const HandlerUpdateBlockTextureLevel* handler : _handlers) {
            if (handler->KeyQuality == state.quality) return handler->condition->IsSatisfiedBy(level);
        }
        return false;
    }

    IServiceTextureStateFile& _states;
    IBuilderModelTextureLevel& _builder;
    IServiceLevels& _serviceLevels;
    std::vector<HandlerUpdateBlockTextureLevel*> _handlers;
};

SharedConditionLevel ConditionOnAnyList(Container& container) {
    return ConditionInProgress(container)
        ->Or(*ConditionCompleted(container))
        .Or(*ConditionNotStarted(container))
        .AsOperand();
}

void BindHandler(Container& stage, std::string quality,
                 SharedConditionLevel (*resolveCondition)(Container&)) {
    stage.BindMethod<HandlerUpdateBlockTextureLevel>([=](Container& creator) {
        return std::make_shared<HandlerUpdateBlockTextureLevel>(quality, resolveCondition(creator));
    });
}

}  // namespace

void InstallerInitializableTextureLevel::Install(Container& stage) {
    BindInitializableProject<InitializableUpdateBlockTextureLevel>(stage);
    BindHandler(stage, KeyTextureQuality::High, ConditionInProgress);
    BindHandler(stage, KeyTextureQuality::Low, ConditionOnAnyList);
}

}  // namespace jigsaw::inline features
