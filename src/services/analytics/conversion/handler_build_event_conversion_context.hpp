#pragma once

#include "app/lua/lua_value.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline services {

/// Shows a feature's state to the Lua conditions of conversion events.
class IHandlerBuildEventConversionContext {
public:
    virtual ~IHandlerBuildEventConversionContext() = default;
    virtual void Build(LuaVariables& context) = 0;
};

template <class Handler>
void BindEventConversionHandlerBuildContext(Container& container) {
    container.Bind<Handler>().template As<IHandlerBuildEventConversionContext>();
}

}  // namespace jigsaw::inline services
