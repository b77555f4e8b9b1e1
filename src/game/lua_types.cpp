#include "game/lua_types.hpp"

#include "features/ads/analytics/controllers_analytics_ads.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/service_level_events.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline game {

const std::vector<LuaType> AssemblyRegistrationLua::TypesToBack{
    LuaTypeMap<int, int>("MapIntegerInteger"),
    LuaTypeMap<std::string, bool>("MapTextBool"),
    LuaTypeMap<std::string, double>("MapTextDouble"),
    LuaTypeRecord<OptionsSetupPuzzle>("OptionsSetupPuzzle"),
    LuaTypeVector2Int(),
    LuaTypeRecord<ModelLevel>("ModelLevel"),
    LuaTypeRecord<StateLevelProgress>("StateLevelProgress"),
    LuaTypeRecord<OptionsSetupPuzzle>("OptionsSetupPuzzle"),
    LuaTypeRecord<EventLevelCompleted>("EventLevelCompleted"),
    LuaTypeRecord<ContainerAdInfo>("ContainerAdInfo"),
    LuaTypeRecord<ContainerWaterfallInfo>("ContainerWaterfallInfo"),
    LuaTypeRecord<ContainerAdErrorInfo>("ContainerAdErrorInfo"),
    LuaTypeRecord<EventAdRevenue>("EventAdRevenue"),
    LuaTypeRecord<StateLevelStatistics>("StateConversionLevels"),
    LuaTypeRecord<StateConversionAds>("StateConversionAds"),
    LuaTypeRecord<StateAdsRevenue>("StateAdsRevenue"),
};

void InitializerLuaEnv::Init(IExecutorScriptLua&, ILuaTranslator& translator) {
    for (const LuaType& type : AssemblyRegistrationLua::TypesToBack) translator.BindType(type);
}

void InstallerLua::Install(Container& container) {
    DiExtensionsLua::BindLua<InitializerLuaEnv>(container);
}

}  // namespace jigsaw::inline game
