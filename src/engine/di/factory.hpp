#pragma once

#include <memory>
#include <utility>

#include "engine/di/container.hpp"

namespace jigsaw::inline engine {

/// Makes a `T` from `Arguments` and the container's services. Bind it as any class:
/// `container.Bind<Factory<Loader, std::string>>()`.
template <class T, class... Arguments>
class Factory {
public:
    explicit Factory(Container& container) : _container(container) {}

    std::shared_ptr<T> Create(Arguments... arguments) const {
        return _container.Instantiate<T>(std::move(arguments)...);
    }

private:
    Container& _container;
};

}  // namespace jigsaw::inline engine
