#include "remote_config/constant_generator_values.hpp"

#include <fmt/format.h>
#include <fmt/std.h>

#include <set>

#include "app/support/constant_keys.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {
namespace {

// The generator writes the class as its template has it, which the formatter would reflow.
constexpr std::string_view HeaderStart =
    R"(// Made by jigsaw-remote-keys from the values of assets/config/remote_config.yaml: run it again after
// adding, renaming or removing one there. A test fails while this file differs from what it would write.
// clang-format off
#pragma once

#include <string_view>

namespace jigsaw::inline remote_config {

/// Each key's default is the file of its name in assets/config/remote/, as the game lays them out.
)";

constexpr std::string_view HeaderEnd = R"(
}  // namespace jigsaw::inline remote_config
// clang-format on
)";

std::vector<ConstantInfo> FirstOfEachKey(std::vector<ConstantInfo> found) {
    std::set<std::string, std::less<>> seen;
    std::vector<ConstantInfo> keys;
    for (ConstantInfo& each : found) {
        if (seen.insert(each.Name).second) {
            keys.push_back(std::move(each));
        } else {
            Log::Error("ERROR key " + each.Name + " already defined");
        }
    }
    return keys;
}

}  // namespace

std::string GeneratorConstantKeys::Generate(const std::vector<ConstantInfo>& keys) {
    const ConstantKeyBuilder builder;
    ContextGenerationConstant context("KeyRemoteConfig");
    for (const ConstantInfo& key : keys) {
        const std::string name = builder.BuildKey(key.Name);
        if (name.empty()) continue;
        context.AddConstant(name, key.Name);
        context.Summaries[name] = key.Summary;
    }
    return fmt::format("{}{}{}", HeaderStart, GeneratorConstantsClass::Generate(context), HeaderEnd);
}

void GeneratorConstantKeys::GenerateConstants(const std::vector<ConstantInfo>& keys,
                                              const std::filesystem::path& path) {
    WriteFile(path, Generate(keys));
}

bool ConstantGeneratorValues::GenerateConstantFile(
    const std::filesystem::path& pathConstantFile,
    const std::vector<ContainerRemoteValues>& valuesContainers) {
    try {
        GeneratorConstantKeys::GenerateConstants(GetRemoteKeysFromContainers(valuesContainers),
                                                 pathConstantFile);
        return true;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
        Log::Error(fmt::format("Cant generate remote constants to {} Error : {}", pathConstantFile.string(),
                               error.what()));
        return false;
    }
}

std::vector<ConstantInfo> ConstantGeneratorValues::GetRemoteKeysFromContainers(
    const std::vector<ContainerRemoteValues>& containers) {
    std::vector<ConstantInfo> found;
    for (const ContainerRemoteValues& container : containers) {
        for (const auto& value : container.values)
            found.push_back({std::string(value->Key()), GenerateSummary(*value)});
    }
    return FirstOfEachKey(std::move(found));
}

std::vector<ConstantInfo> ConstantGeneratorValues::GetRemoteKeysFromAssets(std::string_view rootAddress) {
    std::vector<ConstantInfo> found;
    for (const YamlNode& container : Assets::Document(rootAddress).At("containersValues").Items()) {
        const YamlNode* values = container.Find("values");
        if (!values) continue;
        for (const YamlNode& item : values->Items()) {
            // A value is given by its address, or written out where it stands.
            const YamlNode& value = item.IsScalar() ? Assets::Document(item.Text()) : item;
            const YamlNode* type = value.Find("type");
            if (!type) value.Fail("A remote value names its class with 'type:'");
            found.push_back({value.At("remoteKey").Text(), "Bind type " + type->text});
        }
    }
    return FirstOfEachKey(std::move(found));
}

std::string ConstantGeneratorValues::GenerateSummary(const IRemoteConfigValue& remoteConfigValue) {
    const std::type_info& type = typeid(remoteConfigValue);
    if (const TypeInfo* registered = FindType(type)) return "Bind type " + registered->name;
    return "Bind type " + TypeName(type);
}

}  // namespace jigsaw::inline remote_config
