// Which set-ups the game offers, and for which levels.
#pragma once

#include <string_view>
#include <vector>

#include "app/values/provider_value.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {
class IProviderAtlasPuzzle;
}

namespace jigsaw::inline features {

// Declarations are enough here, since the configurations appear only behind references to their
// providers. Code that reads a value needs the full types.
struct ConfigLevelsDaily;
struct ConfigOptionsSetupDefault;

/// Lookups that find nothing give an empty value, as all do until start-up has called `Initialize`.
class IProviderOptionsSetupPuzzle {
public:
    virtual ~IProviderOptionsSetupPuzzle() = default;
    // Reads the atlas catalogue and fills both lists. Call it once, before the first query.
    virtual void Initialize() = 0;

    /// In the order of the cutting catalogue, each cutting first with rotation and then without.
    virtual const std::vector<OptionsSetupPuzzle>& GetAllOptionsVariants() const = 0;
    // Returns a filtered copy, which the caller may change freely. The unfiltered getters return
    // references to the stored lists, which Initialize still adds to, so do not hold iterators
    // into them across that call.
    virtual std::vector<OptionsSetupPuzzle> GetOptionsVariants(const ModelLevel& level) const = 0;
    virtual const std::vector<ModelPuzzleCutting>& GetAllCuttingVariants() const = 0;
    virtual std::vector<ModelPuzzleCutting> GetCuttingVariants(const ModelLevel& level) const = 0;

    // The first variant with the configured piece count and rotation mode, together with its
    // cutting.
    virtual ContainerOptionsPuzzle GetDefaultOptions() const = 0;
    // Gives 0 for an unknown id.
    virtual int GetCountPiecesForCuttingId(std::string_view cuttingId) const = 0;
    virtual OptionsSetupPuzzle GetOptions(std::string_view cuttingId, bool modeRotation) const = 0;
    virtual ModelPuzzleCutting GetCutting(std::string_view cuttingId) const = 0;
    // Joins GetOptions and GetCutting for the same id. Each is looked up on its own and is empty
    // when it finds nothing.
    virtual ContainerOptionsPuzzle GetContainerOptions(std::string_view cuttingId,
                                                       bool modeRotation) const = 0;
};

/// Narrows the variants of the levels that it accepts. The first handler that accepts a level decides.
class IHandlerOptionsVariants {
public:
    virtual ~IHandlerOptionsVariants() = default;
    virtual bool CanProvideOptions(const ModelLevel& level) const = 0;
    // Asked only of the handler that accepted the level, once for each variant. It sees just the
    // count, so a handler cannot tell rotation or cuttings of equal size apart.
    virtual bool AllowsCountPieces(int countPieces) const = 0;
};

// Limits daily levels to the piece counts listed in their configuration.
class HandlerOptionsVariantsDaily final : public IHandlerOptionsVariants {
public:
    explicit HandlerOptionsVariantsDaily(IProviderValue<ConfigLevelsDaily>& config) : _config(config) {}

    bool CanProvideOptions(const ModelLevel& level) const override;
    bool AllowsCountPieces(int countPieces) const override;

private:
    IProviderValue<ConfigLevelsDaily>& _config;
};

// The fallback that lets every variant through. It accepts any level, so a handler placed after it
// is never reached.
class HandlerOptionsVariantsDefault final : public IHandlerOptionsVariants {
public:
    bool CanProvideOptions(const ModelLevel&) const override { return true; }
    bool AllowsCountPieces(int) const override { return true; }
};

// Holds the lists in memory and answers by linear search. The const queries change nothing, so
// only Initialize alters its state.
class ProviderOptionsSetupPuzzle final : public IProviderOptionsSetupPuzzle {
public:
    ProviderOptionsSetupPuzzle(IProviderAtlasPuzzle& providerAtlas,
                               IProviderValue<ConfigOptionsSetupDefault>& configDefault,
                               std::vector<IHandlerOptionsVariants*> handlers)
        : _providerAtlas(providerAtlas), _configDefault(configDefault), _handlers(std::move(handlers)) {}

    void Initialize() override;
    const std::vector<OptionsSetupPuzzle>& GetAllOptionsVariants() const override { return _options; }
    std::vector<OptionsSetupPuzzle> GetOptionsVariants(const ModelLevel& level) const override;
    const std::vector<ModelPuzzleCutting>& GetAllCuttingVariants() const override { return _cuttings; }
    std::vector<ModelPuzzleCutting> GetCuttingVariants(const ModelLevel& level) const override;
    ContainerOptionsPuzzle GetDefaultOptions() const override;
    int GetCountPiecesForCuttingId(std::string_view cuttingId) const override;
    OptionsSetupPuzzle GetOptions(std::string_view cuttingId, bool modeRotation) const override;
    ModelPuzzleCutting GetCutting(std::string_view cuttingId) const override;
    ContainerOptionsPuzzle GetContainerOptions(std::string_view cuttingId, bool modeRotation) const override;

private:
    // Defined in the .cpp file, which is enough because only the two level queries there use it,
    // one for each variant type.
    template <class Variant>
    std::vector<Variant> VariantsFor(const ModelLevel& level, std::vector<Variant> variants) const;

    // Used only by Initialize; later changes to the atlases do not reach the lists.
    IProviderAtlasPuzzle& _providerAtlas;
    IProviderValue<ConfigOptionsSetupDefault>& _configDefault;
    // Not owned, and asked from front to back, so their order is part of the behaviour.
    std::vector<IHandlerOptionsVariants*> _handlers;
    // Runs parallel to `_cuttings` with two entries for each: the cutting at index 3 has its
    // options at 6, with rotation, and 7, without.
    std::vector<OptionsSetupPuzzle> _options;
    std::vector<ModelPuzzleCutting> _cuttings;
};

struct InstallerOptionsSetupPuzzle {
    static void Install(Container& container);
};

// Binds the start-up step that calls Initialize. The step takes an IProviderOptionsSetupPuzzle, so
// the binding from InstallerOptionsSetupPuzzle must be within reach of the stage container.
struct InstallerInitializableOptionsSetupPuzzle {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
