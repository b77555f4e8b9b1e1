#pragma once

#include <string>

#include "collections/comparer.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline features {

class IServiceLevelUsage;

/// The newest first; among those of one date, the highest index. Levels of one date compare as the
/// difference of their indices.
class ComparerModelLevelDefault final : public IComparer<ModelLevel> {
public:
    int Compare(const ModelLevel& a, const ModelLevel& b) const override;
};

/// The most recently used under one `KeyLevelUsage` first, and those never used last.
class ComparerLevelStateUsage : public IComparer<ModelLevel> {
public:
    ComparerLevelStateUsage(IServiceLevelUsage& usage, std::string keyHistory)
        : _usage(usage), _keyHistory(std::move(keyHistory)) {}

    int Compare(const ModelLevel& a, const ModelLevel& b) const override;

private:
    IServiceLevelUsage& _usage;
    std::string _keyHistory;
};

class ComparerReverseLevelStateUsage final : public ComparerLevelStateUsage {
public:
    using ComparerLevelStateUsage::ComparerLevelStateUsage;

    int Compare(const ModelLevel& a, const ModelLevel& b) const override {
        return -ComparerLevelStateUsage::Compare(a, b);
    }
};

}  // namespace jigsaw::inline features
