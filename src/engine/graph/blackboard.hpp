#pragma once

#include <any>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/reflect/codec.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {

/// The named variables of one graph. A variable has the type of the parameters that read it.
class Blackboard {
public:
    /// Throws std::logic_error when the variable already has another type.
    void Declare(const std::string& name, const std::type_info& type);

    /// Throws std::logic_error for a value of another type than the variable's.
    void Set(const std::string& name, std::any value);

    /// Throws std::out_of_range before the variable is set.
    const std::any& Get(const std::string& name) const;

private:
    struct Variable {
        const std::type_info* type;
        std::any value;
    };

    std::unordered_map<std::string, Variable> _variables;
};

class GraphParameterBase {
public:
    /// Empty for a constant.
    std::string variable;

    /// The blackboard must outlive the parameter.
    void Attach(Blackboard& blackboard);

protected:
    explicit GraphParameterBase(const std::type_info& type) : _type(&type) {}

    const std::any& ReadVariable() const;

private:
    const std::type_info* _type;
    const Blackboard* _blackboard = nullptr;
};

/// A field of a graph task that is written as a constant, or as `{variable: name}`.
template <class T>
class GraphParameter : public GraphParameterBase {
public:
    GraphParameter(T value = {}) : GraphParameterBase(typeid(T)), constant(std::move(value)) {}

    static void Describe(Fields<GraphParameter>& fields) {
        fields("variable", &GraphParameter::variable);
        fields("constant", &GraphParameter::constant);
    }

    T constant;

    const T& Value() const { return variable.empty() ? constant : std::any_cast<const T&>(ReadVariable()); }
};

template <class T>
struct CodecFor<GraphParameter<T>> {
    static void FromYaml(const YamlNode& node, GraphParameter<T>& parameter, YamlReader& reader) {
        if (const YamlNode* variable = node.Find("variable")) {
            parameter.variable = variable->Text();
        } else {
            reader.Read(node, parameter.constant);
        }
    }
};

}  // namespace jigsaw::inline engine
