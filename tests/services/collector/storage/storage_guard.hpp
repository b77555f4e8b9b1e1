// A guard of the collector component's storages that a test opens and closes.
#pragma once

#include "services/collector/storage/key_value_storage.hpp"

namespace jigsaw::inline services::collector {

class Guard final : public IGuardOperateData {
public:
    bool CanOperateRead() override { return canRead; }
    bool CanOperateWrite() override { return canWrite; }
    bool canRead = true;
    bool canWrite = true;
};

}  // namespace jigsaw::inline services::collector
