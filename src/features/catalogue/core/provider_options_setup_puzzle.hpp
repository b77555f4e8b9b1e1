// Which set-ups the game offers, and for which levels.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/subscription.hpp"
#include "engine/di/installer.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {
class IProviderAtlasPuzzle;
}

namespace jigsaw::inline features {

// Declared only, as this header holds them by reference; code that reads their members includes
// config_levels.hpp.
struct ConfigLevelsDaily;
struct ConfigOptionsSetupDefault;

/// The variants that a level may be played with: every variant of a list, or only those of some piece counts.
/// It is walked as it is read, so a change of the counts shows in every walk after it; it lasts as long as
/// the list and the counts that it reads.
template <class Variant>
class VariantsOfLevel {
public:
    // A pair of pointers into the list and an optional set of counts. Between calls it rests
    // either on a variant that passes the filter or on the end, so reading it needs no further
    // test. It holds no reference to the view, and outlives it as long as the list and the counts
    // remain.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        using pointer = const Variant*;
        using reference = const Variant&;

        // Forward iterators must be default constructible; two such iterators hold null and
        // compare equal.
        Iterator() = default;
        Iterator(const Variant* at, const Variant* end, const std::unordered_set<int>* counts)
            : _at(at), _end(end), _counts(counts) {
            // The first variant may be one to leave out. With variants of 36, 64 and 100 pieces
            // and the counts {64}, the walk starts at 64, and the next step passes over 100 to the
            // end.
            SkipOthers();
        }

        // Not to be used at the end, where the pointer is one past the last variant.
        const Variant& operator*() const { return *_at; }
        const Variant* operator->() const { return _at; }
        Iterator& operator++() {
            ++_at;
            SkipOthers();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Position alone decides, so only iterators over the same list may be compared.
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        // The end is tested before the variant is read, which keeps the loop from reading past the
        // list. A null set stops the loop at once and so accepts everything; an empty set runs it
        // to the end.
        void SkipOthers() {
            while (_counts && _at != _end && !_counts->contains(_at->CountPieces())) ++_at;
        }

        const Variant* _at = nullptr;
        const Variant* _end = nullptr;
        const std::unordered_set<int>* _counts = nullptr;
    };

    using value_type = Variant;
    using iterator = Iterator;
    using const_iterator = Iterator;

    // An empty view: its span has no data and no size, so begin and end are both null. The
    // provider gives this when no handler accepts a level.
    VariantsOfLevel() = default;
    /// Without counts, every variant.
    explicit VariantsOfLevel(std::span<const Variant> variants,
                             const std::unordered_set<int>* counts = nullptr)
        : _variants(variants), _counts(counts) {}

    // Searches for the first accepted variant at every call, so its cost grows with the variants
    // that are passed over.
    Iterator begin() const { return {_variants.data(), End(), _counts}; }
    // Starts where it stops, so the filter is not consulted and nothing is read.
    Iterator end() const { return {End(), End(), _counts}; }
    // Looks no further than the first accepted variant, and may change its answer when the counts
    // change.
    bool empty() const { return begin() == end(); }

private:
    const Variant* End() const { return _variants.data() + _variants.size(); }

    // Borrowed, not owned: a list that grows and moves its storage would leave this dangling.
    std::span<const Variant> _variants;
    const std::unordered_set<int>* _counts = nullptr;
};

/// Lookups that find nothing give an empty value, as all do until start-up has called `Initialize`.
class IProviderOptionsSetupPuzzle {
public:
    virtual ~IProviderOptionsSetupPuzzle() = default;
    virtual void Initialize() = 0;

    /// In the order of the cutting catalogue, each cutting first with rotation and then without.
    virtual const std::vector<OptionsSetupPuzzle>& GetAllOptionsVariants() const = 0;
    // Unlike the full list, this is a view that borrows from the provider and its handler; copy
    // the variants out to keep them beyond a change of the counts.
    virtual VariantsOfLevel<OptionsSetupPuzzle> GetOptionsVariants(const ModelLevel& level) const = 0;
    virtual const std::vector<ModelPuzzleCutting>& GetAllCuttingVariants() const = 0;
    virtual VariantsOfLevel<ModelPuzzleCutting> GetCuttingVariants(const ModelLevel& level) const = 0;

    virtual ContainerOptionsPuzzle GetDefaultOptions() const = 0;
    // 0 for an id that is not in the catalogue.
    virtual int GetCountPiecesForCuttingId(std::string_view cuttingId) const = 0;
    virtual OptionsSetupPuzzle GetOptions(std::string_view cuttingId, bool modeRotation) const = 0;
    virtual ModelPuzzleCutting GetCutting(std::string_view cuttingId) const = 0;
    virtual ContainerOptionsPuzzle GetContainerOptions(std::string_view cuttingId,
                                                       bool modeRotation) const = 0;
};

/// Narrows the variants of the levels that it accepts. The first handler that accepts a level decides.
class IHandlerOptionsVariants {
public:
    virtual ~IHandlerOptionsVariants() = default;
    /// Called once by the provider, before it builds its lists.
    virtual void Initialize() = 0;
    // Asked at each query, in the order of the handlers, until one says yes; the handlers after
    // that one are not asked.
    virtual bool CanProvideOptions(const ModelLevel& level) const = 0;
    // The result may refer to `variants` and to the handler's own state, so both must outlive it.
    virtual VariantsOfLevel<OptionsSetupPuzzle> GetOptionsVariants(
        const ModelLevel& level, std::span<const OptionsSetupPuzzle> variants) const = 0;
    virtual VariantsOfLevel<ModelPuzzleCutting> GetCuttingVariants(
        const ModelLevel& level, std::span<const ModelPuzzleCutting> variants) const = 0;
};

/// Daily levels take only the piece counts of "vq_daily_puzzles", which it follows for the whole run.
class HandlerOptionsVariantsDaily final : public IHandlerOptionsVariants {
public:
    explicit HandlerOptionsVariantsDaily(IProviderValue<ConfigLevelsDaily>& config) : _config(config) {}

    void Initialize() override;
    bool CanProvideOptions(const ModelLevel& level) const override;
    VariantsOfLevel<OptionsSetupPuzzle> GetOptionsVariants(
        const ModelLevel&, std::span<const OptionsSetupPuzzle> variants) const override {
        // Passes the address of the member and not a copy, which is how a later change of the
        // remote value reaches views already handed out.
        return VariantsOfLevel<OptionsSetupPuzzle>(variants, &_countsPieces);
    }
    VariantsOfLevel<ModelPuzzleCutting> GetCuttingVariants(
        const ModelLevel&, std::span<const ModelPuzzleCutting> variants) const override {
        return VariantsOfLevel<ModelPuzzleCutting>(variants, &_countsPieces);
    }

private:
    void SetCounts(const ConfigLevelsDaily& config);

    IProviderValue<ConfigLevelsDaily>& _config;
    Subscription _onChanged;
    // Filled by Initialize. Until then it is empty, and a daily level has no variants.
    std::unordered_set<int> _countsPieces;
};

// The fallback: it accepts every level and filters nothing, so it belongs last among the handlers.
class HandlerOptionsVariantsDefault final : public IHandlerOptionsVariants {
public:
    void Initialize() override {}
    bool CanProvideOptions(const ModelLevel&) const override { return true; }
    VariantsOfLevel<OptionsSetupPuzzle> GetOptionsVariants(
        const ModelLevel&, std::span<const OptionsSetupPuzzle> variants) const override {
        return VariantsOfLevel<OptionsSetupPuzzle>(variants);
    }
    VariantsOfLevel<ModelPuzzleCutting> GetCuttingVariants(
        const ModelLevel&, std::span<const ModelPuzzleCutting> variants) const override {
        return VariantsOfLevel<ModelPuzzleCutting>(variants);
    }
};

class ProviderOptionsSetupPuzzle final : public IProviderOptionsSetupPuzzle {
public:
    // The handlers are not owned and must outlive the provider. Their order is their priority.
    ProviderOptionsSetupPuzzle(IProviderAtlasPuzzle& providerAtlas,
                               IProviderValue<ConfigOptionsSetupDefault>& configDefault,
                               std::vector<IHandlerOptionsVariants*> handlers)
        : _providerAtlas(providerAtlas), _configDefault(configDefault), _handlers(std::move(handlers)) {}

    void Initialize() override;
    const std::vector<OptionsSetupPuzzle>& GetAllOptionsVariants() const override { return _options; }
    VariantsOfLevel<OptionsSetupPuzzle> GetOptionsVariants(const ModelLevel& level) const override;
    const std::vector<ModelPuzzleCutting>& GetAllCuttingVariants() const override { return _cuttings; }
    VariantsOfLevel<ModelPuzzleCutting> GetCuttingVariants(const ModelLevel& level) const override;
    ContainerOptionsPuzzle GetDefaultOptions() const override;
    int GetCountPiecesForCuttingId(std::string_view cuttingId) const override;
    OptionsSetupPuzzle GetOptions(std::string_view cuttingId, bool modeRotation) const override;
    ModelPuzzleCutting GetCutting(std::string_view cuttingId) const override;
    ContainerOptionsPuzzle GetContainerOptions(std::string_view cuttingId, bool modeRotation) const override;

private:
    void ChooseDefault(const ConfigOptionsSetupDefault& config);

    IProviderAtlasPuzzle& _providerAtlas;
    IProviderValue<ConfigOptionsSetupDefault>& _configDefault;
    std::vector<IHandlerOptionsVariants*> _handlers;
    // Filled by Initialize and left alone afterwards, because views and the references from the
    // getters point into it; the same holds for the cuttings.
    std::vector<OptionsSetupPuzzle> _options;
    std::vector<ModelPuzzleCutting> _cuttings;
    // Columns times rows by cutting id, so that a count is found without a search through the
    // cuttings.
    OrderedMap<std::string, int> _countsPieces;
    // A copy of one of the options, replaced as a whole when the remote default changes.
    OptionsSetupPuzzle _default;
    Subscription _onDefaultChanged;
};

struct InstallerOptionsSetupPuzzle : FeatureInstaller<InstallerOptionsSetupPuzzle> {
    void InstallBindings(Container& container);
};

// Kept apart from the bindings of the provider itself, since this one only adds the start-up step,
// which takes the provider by its interface.
struct InstallerInitializableOptionsSetupPuzzle : FeatureInstaller<InstallerInitializableOptionsSetupPuzzle> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
