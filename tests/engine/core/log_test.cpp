#include "engine/core/log.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::filesystem::filesystem_error FileFault(const char* path, std::errc reason) {
    return {"cannot write", path, std::make_error_code(reason)};
}

using LogOfCauses = RuntimeTest;

TEST_F(LogOfCauses, AFileSystemFaultIsToldOncePerCauseUntilTheCauseGoesOrANewRunBegins) {
    // A folder that is a file fails every file written in it alike; another folder is another cause.
    for (int pass = 0; pass < 3; ++pass) Log::Exception(FileFault("/data/cache", std::errc::file_exists));
    Log::Exception(std::make_exception_ptr(FileFault("/data/cache", std::errc::file_exists)));
    Log::Exception(FileFault("/data/BI", std::errc::file_exists));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[/data/cache]"), HasSubstr("[/data/BI]")));

    // A full or read-only disk is one cause for all its files.
    for (const char* path : {"/data/a", "/data/b", "/data/c/d"}) {
        Log::Exception(FileFault(path, std::errc::no_space_on_device));
        Log::Exception(FileFault(path, std::errc::read_only_file_system));
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[/data/a]"), HasSubstr("[/data/a]")));

    // Other failures are said as often as they come.
    Log::Exception(std::runtime_error("a fault"));
    Log::Exception(std::runtime_error("a fault"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("a fault", "a fault"));

    Log::ForgetCause(CauseOf(FileFault("/data/b", std::errc::no_space_on_device)));
    Log::Exception(FileFault("/data/b", std::errc::no_space_on_device));
    Log::Exception(FileFault("/data/cache", std::errc::file_exists));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[/data/b]"))) << "the disk was full again";

    runtime.reset();
    runtime.emplace(clock);
    Log::Exception(FileFault("/data/cache", std::errc::file_exists));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[/data/cache]"))) << "a new run";
}

}  // namespace
}  // namespace jigsaw
