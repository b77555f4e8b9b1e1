// Conditions that configuration, not code, puts together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/values/provider_dynamic_resolve.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/parse.hpp"
#include "engine/reflect/enums.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/yaml.hpp"
#include "events/conditions/condition.hpp"

namespace jigsaw::inline app {

enum class TypeConditionChain { And, Or };

/// Reads a way to chain or to combine by name or by number. A number that names none still loads: the asset
/// that holds it throws std::out_of_range when it is asked.
template <class Kind>
struct CodecKindAnyNumber {
    static void FromYaml(const YamlNode& node, Kind& kind, YamlReader&) {
        if (const std::optional<Kind> named = ParseEnum<Kind>(node.Text())) {
            kind = *named;
        } else if (const std::optional<Kind> number = FromNumber(TryParseInt64(node.Text()))) {
            kind = *number;
        } else {
            node.Fail("expected a name or a number of a " + EnumNames());
        }
    }

    static void FromJson(const Json& json, Kind& kind) {
        const std::optional<Kind> read = json.IsString()    ? ParseEnum<Kind>(json.AsString())
                                         : json.IsInteger() ? FromNumber(json.AsInteger())
                                                            : std::nullopt;
        if (!read) throw JsonError("expected a name or a number of a " + EnumNames());
        kind = *read;
    }

    static Json ToJson(const Kind& kind) { return static_cast<std::int64_t>(kind); }

private:
    static std::optional<Kind> FromNumber(std::optional<std::int64_t> number) {
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<Kind>(*number);
    }

    static std::string EnumNames() {
        std::string names = "kind (";
        for (const EnumTable::Entry& entry : EnumTableOf<Kind>().Entries()) {
            if (names.back() != '(') names += ", ";
            names += entry.name;
        }
        return names + ")";
    }
};

}  // namespace jigsaw::inline app

template <>
struct jigsaw::CodecFor<jigsaw::TypeConditionChain> : jigsaw::CodecKindAnyNumber<jigsaw::TypeConditionChain> {
};

template <>
struct jigsaw::CodecFor<jigsaw::TypeConditionCombine>
    : jigsaw::CodecKindAnyNumber<jigsaw::TypeConditionCombine> {};

namespace jigsaw::inline app {

template <class... Candidate>
class ConditionAsset : public ICondition<Candidate...> {};

/// Asks no entry after the deciding one. Throws std::out_of_range for an unknown kind, and `NullError` when
/// it reaches a missing entry.
template <class Entry, class... Candidate>
bool EvaluateChain(TypeConditionChain type, const std::vector<Entry>& entries,
                   const Candidate&... candidate) {
    const auto holds = [&](const Entry& entry) {
        if (!entry) throw NullError("A condition chain lacks an entry");
        return (*entry)(candidate...);
    };
    switch (type) {
        case TypeConditionChain::And: return std::ranges::all_of(entries, holds);
        case TypeConditionChain::Or: return std::ranges::any_of(entries, holds);
    }
    throw std::out_of_range("Unknown kind of condition chain");
}

/// An entry of a chain: a condition and the answer that it must give.
class IContainerCondition : public IQuestion<>, public IInjectable {};

/// Names a condition class, which must be bound in the project container.
class ContainerConditionType final : public IContainerCondition {
public:
    InfoType condition;
    bool value = true;

    static void Describe(Fields<ContainerConditionType>& fields);

    void Inject(Injector& inject) override { inject(_providerConditions); }
    /// Throws `NullError` when the name gives no condition.
    bool IsSatisfied() const override;

private:
    Dependency<ProviderDynamicResolve<ICondition<>>> _providerConditions;
};

class ContainerConditionAsset final : public IContainerCondition {
public:
    std::shared_ptr<ConditionAsset<>> condition;
    bool value = true;

    static void Describe(Fields<ContainerConditionAsset>& fields);

    bool IsSatisfied() const override;
};

/// Every entry, or some entry, holds: `ConditionChainAsset<>` over entries of either kind above, and
/// `ConditionChainAsset<T>` over condition assets that judge a `T`.
template <class... Candidate>
class ConditionChainAsset;

/// One that names condition classes must be listed in config/asset_inject, also when only another chain uses
/// it. Assets name it "ConditionChainAsset".
template <>
class ConditionChainAsset<> final : public Owner, public ConditionAsset<>, public IInjectable {
public:
    TypeConditionChain typeChain = TypeConditionChain::And;

    static void Describe(Fields<ConditionChainAsset>& fields);

    void Inject(Injector& inject) override;
    bool IsSatisfied() const override { return EvaluateChain(typeChain, _conditions); }

private:
    std::vector<std::shared_ptr<IContainerCondition>> _conditions;
};

// The forms that judge a candidate. For assets to name one, register an alias of it with `JIGSAW_TYPE`.

template <class Candidate>
class ConditionChainAsset<Candidate> final : public ConditionAsset<Candidate> {
public:
    TypeConditionChain typeChain = TypeConditionChain::And;
    std::vector<std::shared_ptr<ConditionAsset<Candidate>>> conditions;

    static void Describe(Fields<ConditionChainAsset>& fields) {
        fields("typeChain", &ConditionChainAsset::typeChain);
        fields("conditions", &ConditionChainAsset::conditions);
    }

    bool IsSatisfiedBy(const Candidate& candidate) const override {
        return EvaluateChain(typeChain, conditions, candidate);
    }
};

template <class Candidate>
class ConditionCombineAsset final : public ConditionAsset<Candidate> {
public:
    TypeConditionCombine typeCombine = TypeConditionCombine::And;
    std::shared_ptr<ConditionAsset<Candidate>> conditionLeft;
    std::shared_ptr<ConditionAsset<Candidate>> conditionRight;

    static void Describe(Fields<ConditionCombineAsset>& fields) {
        fields("typeCombine", &ConditionCombineAsset::typeCombine);
        fields("conditionLeft", &ConditionCombineAsset::conditionLeft);
        fields("conditionRight", &ConditionCombineAsset::conditionRight);
    }

    bool IsSatisfiedBy(const Candidate& candidate) const override {
        return EvaluateCombination(typeCombine, conditionLeft, conditionRight, candidate);
    }
};

}  // namespace jigsaw::inline app
