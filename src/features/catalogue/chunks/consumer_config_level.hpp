#pragma once

#include <memory>

#include "levels/model_level.hpp"

namespace jigsaw::inline features {

/// Is handed every level of the catalogue at every update, so it sees most of them more than once.
class IConsumerConfigLevel {
public:
    virtual ~IConsumerConfigLevel() = default;
    virtual void OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) = 0;
};

}  // namespace jigsaw::inline features
