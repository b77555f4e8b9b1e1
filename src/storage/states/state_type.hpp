#pragma once

#include <memory>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {

/// All that the storage knows of a record's type.
struct StateType {
    template <class T>
    static StateType Of() {
        return {&CodecOf<T>(), []() -> std::shared_ptr<void> { return std::make_shared<T>(); }};
    }

    /// Throws JsonError.
    std::shared_ptr<const void> FromJson(const Json& json) const {
        const std::shared_ptr<void> record = create();
        codec->FromJson(json, record.get());
        return record;
    }

    const Codec* codec;
    std::shared_ptr<void> (*create)();
};

}  // namespace jigsaw::inline storage
