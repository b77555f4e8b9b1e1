/*
 * Goes over the picture states in the file cache during project initialization and decides anew
 * which blocked pictures stay blocked. Each state leads through its metadata to a level and
 * through its quality to a handler, whose condition on the level gives the answer. Pictures that
 * are not blocked are passed over, so the step can lift a block but never set one.
 */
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

/// Whether a blocked picture of one quality stays blocked.
class IHandlerUpdateBlockTextureLevel {
public:
    virtual ~IHandlerUpdateBlockTextureLevel() = default;

    virtual const std::string& KeyQuality() const = 0;
    virtual bool ShouldBlock(const ModelLevel& level) const = 0;
};

/// While the condition holds, a blocked picture of that quality stays blocked.
class HandlerUpdateBlockTextureLevel final : public IHandlerUpdateBlockTextureLevel {
public:
    HandlerUpdateBlockTextureLevel(std::string keyQuality, SharedConditionLevel condition)
        : _keyQuality(std::move(keyQuality)), _condition(std::move(condition)) {}

    const std::string& KeyQuality() const override { return _keyQuality; }
    bool ShouldBlock(const ModelLevel& level) const override { return _condition->IsSatisfiedBy(level); }

private:
    std::string _keyQuality;
    SharedConditionLevel _condition;
};

class InitializableUpdateBlockTextureLevel final : public IInitializableProject {
public:
    InitializableUpdateBlockTextureLevel(IServiceTextureStateFile& states, IBuilderModelTextureLevel& builder,
                                         IServiceLevels& serviceLevels,
                                         std::vector<IHandlerUpdateBlockTextureLevel*> handlers)
        : _states(states), _builder(builder), _serviceLevels(serviceLevels), _handlers(std::move(handlers)) {}

    Task<> InitializeProject() override {
        // A copy: the states are written while it is walked.
        const std::vector<std::string> keys = _states.GetAllTextures();
        for (const std::string& key : keys) {
            // The state is a local copy, so the new flag counts only once SetStateFile has written
            // it back under the same key.
            StateTextureFile state = _states.GetStateFile(key);
            if (state.IsEmpty() || !state.blocked) continue;
            state.blocked = ShouldBlock(state);
            _states.SetStateFile(key, state);
        }
        return {};
    }

private:
    // False, which lifts the block, is also the answer when the metadata leads to an empty level
    // or when no handler has the picture's quality. Otherwise the first handler with that quality
    // decides alone.
    bool ShouldBlock(const StateTextureFile& state) const {
        const ModelLevel level =
            _serviceLevels.GetModelLevel(_builder.ParseTextureMetadata(state.metadata).levelId);
        if (level.IsEmpty()) return false;
        for (const IHandlerUpdateBlockTextureLevel* handler : _handlers) {
            if (handler->KeyQuality() == state.quality) return handler->ShouldBlock(level);
        }
        return false;
    }

    IServiceTextureStateFile& _states;
    IBuilderModelTextureLevel& _builder;
    IServiceLevels& _serviceLevels;
    std::vector<IHandlerUpdateBlockTextureLevel*> _handlers;
};

SharedConditionLevel ConditionOnAnyList(Container& container) {
    return DiExtensions::ConditionInProgress(container)
        ->Or(*DiExtensions::ConditionCompleted(container))
        .Or(*DiExtensions::ConditionNotStarted(container))
        .AsOperand();
}

// The lambda copies the quality and the function pointer, because it runs when a handler is
// created, after this function has returned. The condition is resolved then, from the container
// that creates the handler.
void BindHandler(Container& stage, std::string quality,
                 SharedConditionLevel (*resolveCondition)(Container&)) {
    stage.BindMethod<IHandlerUpdateBlockTextureLevel>([=](Container& creator) {
        return std::make_shared<HandlerUpdateBlockTextureLevel>(quality, resolveCondition(creator));
    });
}

}  // namespace

void InstallerInitializableTextureLevel::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableUpdateBlockTextureLevel>(stage);
    // Both bindings share one interface and arrive together in the handlers vector. For a level
    // that is completed and not in progress, the high picture is released while the low one stays
    // blocked, since ConditionOnAnyList also takes completed and not started levels.
    BindHandler(stage, KeyTextureQuality::High, DiExtensions::ConditionInProgress);
    BindHandler(stage, KeyTextureQuality::Low, ConditionOnAnyList);
}

}  // namespace jigsaw::inline features
