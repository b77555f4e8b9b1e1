/*
 * Stores a graph's variables by name, each bound to one exact type, and connects parameters to
 * them. A parameter declares its variable when attached and looks the value up at each read.
 */
#include "engine/graph/blackboard.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_name.hpp"

namespace jigsaw::inline engine {

void Blackboard::Declare(const std::string& name, const std::type_info& type) {
    // An existing entry is left as it is, so the first declaration fixes the type.
    const Variable& variable = _variables.try_emplace(name, Variable{&type}).first->second;
    if (*variable.type == type) return;
    throw std::logic_error(fmt::format("The graph variable {} is of type {}, not {}", name,
                                       TypeName(*variable.type), TypeName(type)));
}

void Blackboard::Set(const std::string& name, std::any value) {
    // Checked before the assignment, so a mismatch keeps the old value. Types aren't converted: an
    // int given to a float variable throws.
    Declare(name, value.type());
    _variables.at(name).value = std::move(value);
}

const std::any& Blackboard::Get(const std::string& name) const {
    const auto found = _variables.find(name);
    // A variable that is declared but has no value fails like an unknown one.
    if (found != _variables.end() && found->second.value.has_value()) return found->second.value;
    throw std::out_of_range(fmt::format("The graph variable {} is not set", name));
}

void GraphParameterBase::Attach(Blackboard& blackboard) {
    _blackboard = &blackboard;
    if (!variable.empty()) blackboard.Declare(variable, *_type);
}

const std::any& GraphParameterBase::ReadVariable() const {
    if (!_blackboard)
        throw std::logic_error(fmt::format("The variable {} is read outside a graph", variable));
    return _blackboard->Get(variable);
}

}  // namespace jigsaw::inline engine
