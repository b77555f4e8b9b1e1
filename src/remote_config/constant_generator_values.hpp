// Writes the header of key constants, `KeyRemoteConfig`, from the remote values. The program
// jigsaw-remote-keys runs it; the game does not.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "remote_config/container_remote_values.hpp"

namespace jigsaw::inline remote_config {

struct ConstantInfo {
    std::string Name;     ///< The key.
    std::string Summary;  ///< One line about its value.
};

struct GeneratorConstantKeys {
    /// The whole header. Throws std::invalid_argument for a key that gives no identifier.
    static std::string Generate(const std::vector<ConstantInfo>& keys);

    static void GenerateConstants(const std::vector<ConstantInfo>& keys, const std::filesystem::path& path);
};

struct ConstantGeneratorValues {
    /// Reports a failure in the log, and answers whether the file was written.
    static bool GenerateConstantFile(const std::filesystem::path& pathConstantFile,
                                     const std::vector<ContainerRemoteValues>& valuesContainers);

    /// Each key once, with the summary of its first value, in the order of the containers. A key that
    /// comes again is reported.
    static std::vector<ConstantInfo> GetRemoteKeysFromContainers(
        const std::vector<ContainerRemoteValues>& containers);

    /// The same from the files of a `RootContainerRemoteConfig` and its values, read as they are written, so
    /// that a program that knows none of the values' classes can write the header that their code needs.
    static std::vector<ConstantInfo> GetRemoteKeysFromAssets(std::string_view rootAddress);

    /// "Bind type " and the name by which assets know the value's class.
    static std::string GenerateSummary(const IRemoteConfigValue& remoteConfigValue);
};

}  // namespace jigsaw::inline remote_config
