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

namespace DiExtensionsEventConversion {

/// One more context handler; the executor asks them in binding order.
template <class T>
void BindEventConversionHandlerBuildContext(Container& container) {
    container.Bind<T>().template As<IHandlerBuildEventConversionContext>();
}

}  // namespace DiExtensionsEventConversion

}  // namespace jigsaw::inline services
