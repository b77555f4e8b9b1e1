#include "events/components/container_components.hpp"

#include <algorithm>

#include "engine/core/type_name.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/types.hpp"

namespace jigsaw::inline events {
namespace {

auto FiledUnder(const std::type_info& type) {
    return [&type](const ComponentsMap::Entry& entry) { return *entry.type == type; };
}

}  // namespace

const ComponentsMap::Entry* ComponentsMap::Find(const std::type_info& type) const {
    const auto found = std::ranges::find_if(_entries, FiledUnder(type));
    return found == _entries.end() ? nullptr : &*found;
}

// What is replaced or removed dies last, here and below: its destructor may look at the record.
void ComponentsMap::Set(const std::type_info& type, SharedObject component) {
    const auto found = std::ranges::find_if(_entries, FiledUnder(type));
    if (found == _entries.end())
        _entries.push_back({&type, std::move(component)});
    else
        std::swap(found->component, component);
}

void ComponentsMap::Remove(const std::type_info& type) {
    const auto found = std::ranges::find_if(_entries, FiledUnder(type));
    if (found == _entries.end()) return;
    const SharedObject removed = std::move(found->component);
    _entries.erase(found);
}

void ComponentsMap::clear() {
    std::vector<Entry> removed = std::exchange(_entries, {});
    removed.clear();
    if (_entries.empty()) _entries.swap(removed);
}

std::string ComponentsMap::ToString() const {
    std::string text;
    for (const Entry& entry : _entries) {
        const TypeInfo* type = FindType(*entry.type);
        const std::string fields =
            type ? type->codec().ToJson(entry.component.Ref().address).DumpIndented() : "{}";
        text += TypeName(*entry.type) + ": " + fields + '\n';
    }
    return text;
}

}  // namespace jigsaw::inline events
