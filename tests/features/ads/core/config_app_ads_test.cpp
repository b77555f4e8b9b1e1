#include <gmock/gmock.h>

#include <string>

#include "engine/reflect/assets.hpp"
#include "engine/reflect/json.hpp"
#include "remote_config/remote_value.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

using AdSettings = RuntimeTest;

// The six sections are all needed, even the segment that no feature reads: a text without one of them, or
// with null there, is refused whole and the settings in force stay.
TEST_F(AdSettings, ATextWithoutOneOfItsSixSectionsOrWithNullThereIsRefused) {
    const auto value = Assets::Load<IRemoteConfigValue>("config/remote/vq_ad_settings");
    value->Initialize();
    const Json defaults = Json::Parse(value->RawValueDefault());
    EXPECT_TRUE(value->ValidateUpdate(defaults.Dump()));
    for (const char* key : {"user_segment", "extra_params", "map_placements_active", "interstitial_settings",
                            "banner_settings", "rewarded_settings"}) {
        Json without = defaults;
        ASSERT_TRUE(without.Remove(key)) << key;
        EXPECT_FALSE(value->ValidateUpdate(without.Dump())) << key;
        Json nulled = defaults;
        nulled[key] = nullptr;
        EXPECT_FALSE(value->ValidateUpdate(nulled.Dump())) << key;
        EXPECT_THAT(log.TakeErrors(), SizeIs(4)) << key << ": two lines for each text";
    }
}

}  // namespace
}  // namespace jigsaw
