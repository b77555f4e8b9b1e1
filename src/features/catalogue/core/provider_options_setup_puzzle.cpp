/*
 * Builds the catalogue of puzzle set-ups at start-up and answers lookups from it. The atlases are
 * flattened into a list of options, a list of cuttings and a map of piece counts, and the default
 * is then picked from the options. A query for a level goes to the first handler that accepts it,
 * which gives back a view over those lists and not a copy. Later changes of the remote values
 * replace only the default and the daily piece counts, so the lists stay put under the views that
 * read them.
 */
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"

#include <algorithm>

#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/atlas/atlas.hpp"

namespace jigsaw::inline features {
namespace {

// Gives a copy of the first match, or a value-initialised Variant when there is none, so callers
// hold nothing that points into the list.
template <class Variant, class Predicate>
Variant FirstOrEmpty(const std::vector<Variant>& variants, Predicate matches) {
    const auto found = std::ranges::find_if(variants, matches);
    return found == variants.end() ? Variant{} : *found;
}

class InitializableOptionsSetupPuzzle final : public IInitializableProject {
public:
    explicit InitializableOptionsSetupPuzzle(IProviderOptionsSetupPuzzle& provider) : _provider(provider) {}

    // Start-up goes on without the set-ups that could not be read.
    Task<> InitializeProject() override {
        try {
            _provider.Initialize();
        } catch (const std::exception& error) {
            // What Initialize had filled before the throw stays in use; the steps after it, such
            // as choosing the default, are not made up for here.
            RirEreruv::Exception(error);
        }
        return {};
    }

private:
    IProviderOptionsSetupPuzzle& _provider;
};

}  // namespace

void HandlerOptionsVariantsDaily::Initialize() {
    _onChanged = _config.OnChanged.Subscribe({this, &HandlerOptionsVariantsDaily::SetCounts});
    SetCounts(_config.Value());
}

// Refills the set in place, since the views handed out hold its address. An empty list leaves an
// empty set, which lets no variant through, whereas a null set lets all through.
void HandlerOptionsVariantsDaily::SetCounts(const ConfigLevelsDaily& config) {
    _countsPieces.clear();
    _countsPieces.insert(config.countPiecesList.begin(), config.countPiecesList.end());
}

bool HandlerOptionsVariantsDaily::CanProvideOptions(const ModelLevel& level) const {
    return level.IsOfType(KeyLevelType::Daily);
}

void ProviderOptionsSetupPuzzle::Initialize() {
    for (IHandlerOptionsVariants* handler : _handlers) handler->Initialize();
    for (const IContainerAtlasInfo* catalogue : _providerAtlas.GetContainersAtlases()) {
        for (const AtlasInfo& atlas : catalogue->Atlases()) {
            // A cutting of 6 by 8 adds two options and one cutting, and counts 6 * 8 = 48 pieces.
            // Nothing is cleared first, so Initialize must run only once.
            _options.push_back({atlas.id, atlas.SizePieces, true});
            _options.push_back({atlas.id, atlas.SizePieces, false});
            _cuttings.push_back({atlas.id, atlas.SizePieces});
            // A later cutting of the same id sets the count; both stay in the lists.
            _countsPieces.insert_or_assign(atlas.id, atlas.SizePieces.x * atlas.SizePieces.y);
        }
    }
    // Needs the filled list: chosen any earlier, the default would come out empty.
    ChooseDefault(_configDefault.Value());
    _onDefaultChanged =
        _configDefault.OnChanged.Subscribe({this, &ProviderOptionsSetupPuzzle::ChooseDefault});
}

// Runs again at each change of the remote value, over the same options. When none has both the
// count and the rotation asked for, the default becomes empty; the former one is not kept.
void ProviderOptionsSetupPuzzle::ChooseDefault(const ConfigOptionsSetupDefault& config) {
    _default = FirstOrEmpty(_options, [&](const OptionsSetupPuzzle& candidate) {
        return ExtensionsLevelConfiguration::IsWithConfiguration(candidate, config.countPiecesDefault,
                                                                 config.modeRotation);
    });
}

VariantsOfLevel<OptionsSetupPuzzle> ProviderOptionsSetupPuzzle::GetOptionsVariants(
    const ModelLevel& level) const {
    for (const IHandlerOptionsVariants* handler : _handlers)
        if (handler->CanProvideOptions(level)) return handler->GetOptionsVariants(level, _options);
    return {};
}

VariantsOfLevel<ModelPuzzleCutting> ProviderOptionsSetupPuzzle::GetCuttingVariants(
    const ModelLevel& level) const {
    for (const IHandlerOptionsVariants* handler : _handlers)
        if (handler->CanProvideOptions(level)) return handler->GetCuttingVariants(level, _cuttings);
    return {};
}

ContainerOptionsPuzzle ProviderOptionsSetupPuzzle::GetDefaultOptions() const {
    return {_default, GetCutting(_default.cuttingId)};
}

int ProviderOptionsSetupPuzzle::GetCountPiecesForCuttingId(std::string_view cuttingId) const {
    return _countsPieces.GetOr(cuttingId, 0);
}
OptionsSetupPuzzle ProviderOptionsSetupPuzzle::GetOptions(std::string_view cuttingId,
                                                          bool modeRotation) const {
    return FirstOrEmpty(_options, [&](const auto& options) {
        return ExtensionsLevelConfiguration::IsWithConfiguration(options, cuttingId, modeRotation);
    });
}

ModelPuzzleCutting ProviderOptionsSetupPuzzle::GetCutting(std::string_view cuttingId) const {
    return FirstOrEmpty(_cuttings, [&](const auto& cutting) { return cutting.cuttingId == cuttingId; });
}

ContainerOptionsPuzzle ProviderOptionsSetupPuzzle::GetContainerOptions(std::string_view cuttingId,
                                                                       bool modeRotation) const {
    return {GetOptions(cuttingId, modeRotation), GetCutting(cuttingId)};
}

void InstallerOptionsSetupPuzzle::InstallBindings(Container& container) {
    container.Bind<ProviderOptionsSetupPuzzle>().As<IProviderOptionsSetupPuzzle>();
    // The daily handler has to stand before the default one in the provider's list: the default
    // accepts every level, so behind it the daily counts would never be applied.
    container.Bind<HandlerOptionsVariantsDaily>().As<IHandlerOptionsVariants>();
    container.Bind<HandlerOptionsVariantsDefault>().As<IHandlerOptionsVariants>();
}

void InstallerInitializableOptionsSetupPuzzle::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableOptionsSetupPuzzle>(stage);
}

}  // namespace jigsaw::inline features
