/*
 * Keeps the catalogue of puzzle set-ups and narrows it for a given level. At start-up Initialize
 * flattens the atlases into two lists, one of cuttings and one of cuttings combined with rotation
 * on or off. Every later query only reads those lists. Queries for a level work on a copy, which
 * the first handler that accepts the level filters by piece count, while the other lookups scan
 * for a match.
 */
#include "features/levels/core/provider_options_setup_puzzle.hpp"

#include <algorithm>

#include "events/startup/service_initialize_project.hpp"
#include "features/levels/core/config_levels.hpp"
#include "puzzle/atlas/atlas.hpp"

namespace jigsaw::inline features {
namespace {

// Returns a copy of the first match, or a default-constructed Variant, so callers never handle a
// null or an end iterator.
template <class Variant, class Predicate>
Variant FirstOrEmpty(const std::vector<Variant>& variants, Predicate matches) {
    const auto found = std::ranges::find_if(variants, matches);
    return found == variants.end() ? Variant{} : *found;
}

class InitializableOptionsSetupPuzzle final : public IInitializableProject {
public:
    explicit InitializableOptionsSetupPuzzle(IProviderOptionsSetupPuzzle& provider) : _provider(provider) {}

    Task<> InitializeProject() override {
        // Runs to its end within the call, so the lists are filled before the task is even
        // returned.
        _provider.Initialize();
        return {};
    }

private:
    IProviderOptionsSetupPuzzle& _provider;
};

}  // namespace

bool HandlerOptionsVariantsDaily::CanProvideOptions(const ModelLevel& level) const {
    return level.IsOfType(KeyLevelType::Daily);
}

bool HandlerOptionsVariantsDaily::AllowsCountPieces(int countPieces) const {
    // Reads the configuration on each call, so nothing here has to be refreshed when the list
    // changes.
    return std::ranges::count(_config.Value().countPiecesList, countPieces) > 0;
}

// Appends without clearing, so it is to run once: a second call would list every set-up twice.
// Three atlases give three cuttings and six options.
void ProviderOptionsSetupPuzzle::Initialize() {
    for (const ContainerAtlasInfo* catalogue : _providerAtlas.GetContainersAtlases()) {
        for (const AtlasInfo& atlas : catalogue->atlases) {
            _options.push_back({atlas.id, atlas.SizePieces, true});
            _options.push_back({atlas.id, atlas.SizePieces, false});
            _cuttings.push_back({atlas.id, atlas.SizePieces});
        }
    }
}

// Takes the variants by value, so the erasing below works on a copy and the stored lists stay
// whole.
template <class Variant>
std::vector<Variant> ProviderOptionsSetupPuzzle::VariantsFor(const ModelLevel& level,
                                                             std::vector<Variant> variants) const {
    for (const IHandlerOptionsVariants* handler : _handlers) {
        if (!handler->CanProvideOptions(level)) continue;
        // With variants of 36, 64 and 100 pieces and a handler that allows 36 and 100, those of 64
        // are dropped and the rest keep their order.
        std::erase_if(variants,
                      [&](const Variant& v) { return !handler->AllowsCountPieces(v.CountPieces()); });
        // Later handlers are not asked, even if this one has removed everything.
        return variants;
    }
    // Reached only when no handler accepts the level.
    return {};
}

std::vector<OptionsSetupPuzzle> ProviderOptionsSetupPuzzle::GetOptionsVariants(
    const ModelLevel& level) const {
    return VariantsFor(level, _options);
}

std::vector<ModelPuzzleCutting> ProviderOptionsSetupPuzzle::GetCuttingVariants(
    const ModelLevel& level) const {
    return VariantsFor(level, _cuttings);
}

ContainerOptionsPuzzle ProviderOptionsSetupPuzzle::GetDefaultOptions() const {
    const ConfigOptionsSetupDefault config = _configDefault.Value();
    // Several cuttings may share a piece count; the first in catalogue order wins.
    const OptionsSetupPuzzle options = FirstOrEmpty(_options, [&](const OptionsSetupPuzzle& candidate) {
        return IsWithConfiguration(candidate, config.countPiecesDefault, config.modeRotation);
    });
    // The cutting is looked up by the id of the chosen options, so the two halves of the result
    // belong together.
    return {options, GetCutting(options.cuttingId)};
}

int ProviderOptionsSetupPuzzle::GetCountPiecesForCuttingId(std::string_view cuttingId) const {
    // Searches from the back, so for a repeated id the last entry counts, whereas GetCutting
    // returns the first.
    const auto last = std::find_if(_cuttings.rbegin(), _cuttings.rend(),
                                   [&](const auto& cutting) { return cutting.cuttingId == cuttingId; });
    return last == _cuttings.rend() ? 0 : last->CountPieces();
}

OptionsSetupPuzzle ProviderOptionsSetupPuzzle::GetOptions(std::string_view cuttingId,
                                                          bool modeRotation) const {
    return FirstOrEmpty(
        _options, [&](const auto& options) { return IsWithConfiguration(options, cuttingId, modeRotation); });
}

ModelPuzzleCutting ProviderOptionsSetupPuzzle::GetCutting(std::string_view cuttingId) const {
    return FirstOrEmpty(_cuttings, [&](const auto& cutting) { return cutting.cuttingId == cuttingId; });
}

ContainerOptionsPuzzle ProviderOptionsSetupPuzzle::GetContainerOptions(std::string_view cuttingId,
                                                                       bool modeRotation) const {
    return {GetOptions(cuttingId, modeRotation), GetCutting(cuttingId)};
}

void InstallerOptionsSetupPuzzle::Install(Container& container) {
    container.Bind<ProviderOptionsSetupPuzzle>().As<IProviderOptionsSetupPuzzle>();
    // Has to come ahead of HandlerOptionsVariantsDefault in the handler list. That one accepts
    // every level, so in front it would decide for daily levels too and their piece counts would
    // go unfiltered.
    container.Bind<HandlerOptionsVariantsDaily>().As<IHandlerOptionsVariants>();
    container.Bind<HandlerOptionsVariantsDefault>().As<IHandlerOptionsVariants>();
}

void InstallerInitializableOptionsSetupPuzzle::Install(Container& stage) {
    BindInitializableProject<InitializableOptionsSetupPuzzle>(stage);
}

}  // namespace jigsaw::inline features
