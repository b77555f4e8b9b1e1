/*
 * Describes game records to Lua and hands the descriptions to the translator. Each `DescribeLua`
 * overload lists, for one record type, the names that a script may use and the member or lambda
 * behind each. `Record` pairs such an overload with a type name, `TypesToBack` collects the
 * results together with the map and vector types, and `InitializerLuaEnv::Init` binds them in the
 * order of the list. A new record type needs both an overload and an entry in the list.
 */
#include "game/lua_types.hpp"

#include <fmt/format.h>

#include "features/ads/analytics/controllers_analytics_ads.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/service_level_events.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline game {
namespace {

void DescribeLua(LuaRecord<OptionsSetupPuzzle>& binding) {
    using O = OptionsSetupPuzzle;
    // The texts are the names that scripts use, so a C++ member can be renamed while its text
    // stays. In the methods the object comes as the first parameter and `LuaArguments` holds what
    // the script passes, so `other[0]` is the value to compare with.
    binding.Property("CuttingId", [](const O& options) { return options.cuttingId; })
        .Property("CountPieces", [](const O& options) { return options.CountPieces(); })
        .Property("ModeRotation", [](const O& options) { return options.modeRotation; })
        .Method("Equals", [](const O& options, LuaArguments other) { return other[0].As<O>() == options; })
        .Method("IsEmpty", [](const O& options, LuaArguments) { return options.IsEmpty(); })
        .Method("ToString", [](const O& options, LuaArguments) { return options.ToString(); })
        .Method("GetHashCode", [](const O& options, LuaArguments) {
            // The factor keeps swapped sizes apart: 4 by 3 gives 4 * 8191 + 3 = 32767, and 3 by 4
            // gives 24577. The rotation flips only the lowest bit. Anything that equality ignores
            // must stay out of the hash, or equal options would hash apart.
            const std::size_t hash = std::hash<std::string>{}(options.cuttingId) ^
                                     std::hash<int>{}(options.puzzleSize.x * 8191 + options.puzzleSize.y) ^
                                     (options.modeRotation ? 1 : 0);
            // The result is signed, so a 64-bit hash with its top bit set becomes a negative
            // number.
            return static_cast<std::int64_t>(hash);
        });
}

void DescribeLua(LuaRecord<ModelLevel>& binding) {
    using M = ModelLevel;
    binding.Property("Id", [](const M& level) { return level.id; })
        .Property("ConfigLevel",
                  [](const M& level) {
                      // A level without a configuration answers an empty `LuaValue`; going on
                      // would read `Id` through a null pointer.
                      if (!level.ConfigLevel) return LuaValue();
                      return LuaValue(LuaTable(level.ConfigLevel)
                                          .Set("Id", level.ConfigLevel->Id())
                                          .Method("ToString", [config = level.ConfigLevel](LuaArguments) {
                                              // `config` is the lambda's own copy of the pointer.
                                              // The method may be called after the getter has
                                              // returned, when a reference to `level` could no
                                              // longer be relied on.
                                              return config->ToString();
                                          }));
                  })
        .Method("Equals", [](const M& level, LuaArguments other) { return other[0].As<M>() == level; })
        .Method("IsEmpty", [](const M& level, LuaArguments) { return level.IsEmpty(); })
        .Method("GetHashCode", [](const M& level, LuaArguments) {
            return static_cast<std::int64_t>(std::hash<M>{}(level));
        });
}

void DescribeLua(LuaRecord<StateLevelProgress>& binding) {
    using S = StateLevelProgress;
    // `Field` takes a member pointer where `Property` above takes a lambda, so nothing is worked
    // out on the way.
    binding.Field("countOpened", &S::countOpened)
        .Field("countOpenedLast", &S::countOpenedLast)
        .Field("cuttingId", &S::cuttingId)
        .Field("everCompleted", &S::everCompleted)
        .Field("progress", &S::progress)
        .Field("timeSec", &S::timeSec)
        .Field("timeSecLast", &S::timeSecLast)
        .Field("clearedState", &S::clearedState)
        .Field("completedCurrent", &S::completedCurrent)
        .Field("modeRotation", &S::modeRotation)
        .Field("countStartOver", &S::countStartOver)
        .Method("ToString", [](const S& state, LuaArguments) { return state.ToString(); })
        .Method("IsEmpty", [](const S& state, LuaArguments) { return state.IsEmpty(); });
}

void DescribeLua(LuaRecord<EventLevelCompleted>& binding) {
    using E = EventLevelCompleted;
    // `countPieces` and `modeRotation` stand on the event itself, next to `optionsSetupPuzzle`, so
    // a script reads them without going through the options.
    binding.Field("levelId", &E::levelId)
        .Field("optionsSetupPuzzle", &E::optionsSetupPuzzle)
        .Field("stateProgress", &E::stateProgress)
        .Field("modelLevel", &E::modelLevel)
        .Field("countPieces", &E::countPieces)
        .Field("modeRotation", &E::modeRotation);
}

void DescribeLua(LuaRecord<StateConversionLevels>& binding) {
    using S = StateConversionLevels;
    binding.Field("countCompletedOverall", &S::countCompletedOverall)
        .Field("countCompletedDaily", &S::countCompletedDaily)
        .Field("minSize", &S::minSize)
        .Field("maxSize", &S::maxSize)
        .Field("countStartedOverall", &S::countStartedOverall)
        .Field("countLevelsCompletedByPieces", &S::countLevelsCompletedByPieces);
}

void DescribeLua(LuaRecord<StateConversionAds>& binding) {
    using S = StateConversionAds;
    binding.Field("countInterstitialShown", &S::countInterstitialShown)
        .Field("countRewardedShown", &S::countRewardedShown)
        .Field("countBannerShown", &S::countBannerShown)
        .Field("purchasedNoAds", &S::purchasedNoAds)
        .Field("stateRevenueAllTime", &S::stateRevenueAllTime);
}

void DescribeLua(LuaRecord<StateAdsRevenue>& binding) {
    using S = StateAdsRevenue;
    // Copied into the lambdas that use it, since they are kept by the binding and run after this
    // function has returned.
    const auto text = [](const LuaValue& value) { return value.As<std::string>(); };
    // Nothing of the state is bound as a field, so scripts reach it through its methods alone.
    // Those that take `S&` change the object that they are given; the others take it as const.
    binding.HeldBytes([](const S& state) { return state.HeldBytes(); })
        .Method("GetCollectedAdTypes",
                [](const S& state, LuaArguments) { return state.GetCollectedAdTypes(); })
        .Method("GetRevenuesMap", [](const S& state, LuaArguments) { return state.GetRevenuesMap(); })
        .Method("SetCurrency",
                [text](S& state, LuaArguments currency) { state.SetCurrency(text(currency[0])); })
        .Method("GetCurrency", [](const S& state, LuaArguments) { return state.GetCurrency(); })
        .Method("SetRevenueCumulative",
                [text](S& state, LuaArguments revenue) {
                    state.SetRevenueCumulative(text(revenue[0]), revenue[1].As<double>());
                })
        .Method("GetRevenueCumulative",
                [text](const S& state, LuaArguments format) {
                    return state.GetRevenueCumulative(text(format[0]));
                })
        .Method("GetAllRevenueCumulative",
                [](const S& state, LuaArguments) { return state.GetAllRevenueCumulative(); })
        .Method(
            "SetEventSent",
            [text](S& state, LuaArguments sent) { state.SetEventSent(text(sent[0]), sent[1].As<bool>()); })
        .Method("IsEventSent",
                [text](const S& state, LuaArguments id) { return state.IsEventSent(text(id[0])); })
        .Method("Clear", [](S& state, LuaArguments) { state.Clear(); });
}

void DescribeLua(LuaRecord<EventAdRevenue>& binding) {
    using E = EventAdRevenue;
    binding.Field("adFormat", &E::adFormat).Field("containerAdInfo", &E::containerAdInfo);
}

void DescribeLua(LuaRecord<ContainerAdInfo>& binding) {
    using A = ContainerAdInfo;
    binding.Field("platform", &A::platform)
        .Field("adUnitIdentifier", &A::adUnitIdentifier)
        .Field("adType", &A::adType)
        .Field("networkName", &A::networkName)
        .Field("networkPlacement", &A::networkPlacement)
        .Field("placement", &A::placement)
        .Field("creativeIdentifier", &A::creativeIdentifier)
        .Field("revenue", &A::revenue)
        .Field("revenuePrecision", &A::revenuePrecision)
        .Field("dspName", &A::dspName)
        .Field("currency", &A::currency)
        .Field("containerWaterfallInfo", &A::containerWaterfallInfo);
}

void DescribeLua(LuaRecord<ContainerWaterfallInfo>& binding) {
    using W = ContainerWaterfallInfo;
    binding.Field("name", &W::name).Field("testName", &W::testName).Field("latencyMillis", &W::latencyMillis);
}

void DescribeLua(LuaRecord<ContainerAdErrorInfo>& binding) {
    using E = ContainerAdErrorInfo;
    // `containerWaterfallInfo` has the same name here as in `ContainerAdInfo`, so a script reads
    // it alike from a failure and from an ad.
    binding.Field("mediationCode", &E::mediationCode)
        .Field("mediationMessage", &E::mediationMessage)
        .Field("networkCode", &E::networkCode)
        .Field("networkMessage", &E::networkMessage)
        .Field("adLoadFailureInfo", &E::adLoadFailureInfo)
        .Field("containerWaterfallInfo", &E::containerWaterfallInfo);
}

template <class T>
LuaType Record(std::string name) {
    // `&DescribeLua` names the whole overload set, and the parameter type of `LuaTypeRecord<T>`
    // picks the one for `T`. The set is looked up where this template stands, so a new overload
    // has to be declared above it; a type with none does not compile.
    return LuaTypeRecord<T>(std::move(name), &DescribeLua);
}

}  // namespace

// Filled during the program's dynamic initialization, so the initializer of a global in another
// source file cannot count on finding it ready.
const std::vector<LuaType> AssemblyRegistrationLua::TypesToBack{
    LuaTypeMap<int, int>("MapIntegerInteger"),
    LuaTypeMap<std::string, bool>("MapTextBool"),
    LuaTypeMap<std::string, double>("MapTextDouble"),
    Record<OptionsSetupPuzzle>("OptionsSetupPuzzle"),
    LuaTypeVector2Int(),
    Record<ModelLevel>("ModelLevel"),
    Record<StateLevelProgress>("StateLevelProgress"),
    Record<OptionsSetupPuzzle>("OptionsSetupPuzzle"),
    Record<EventLevelCompleted>("EventLevelCompleted"),
    Record<ContainerAdInfo>("ContainerAdInfo"),
    Record<ContainerWaterfallInfo>("ContainerWaterfallInfo"),
    Record<ContainerAdErrorInfo>("ContainerAdErrorInfo"),
    Record<EventAdRevenue>("EventAdRevenue"),
    Record<StateConversionLevels>("StateConversionLevels"),
    Record<StateConversionAds>("StateConversionAds"),
    Record<StateAdsRevenue>("StateAdsRevenue"),
};

void InitializerLuaEnv::Init(IExecutorScriptLua&, ILuaTranslator& translator) {
    for (const LuaType& type : AssemblyRegistrationLua::TypesToBack) translator.BindType(type);
}

void InstallerLua::InstallBindings(Container& container) {
    // Names the class alone; binding the types is the work of `Init`.
    DiExtensionsLua::BindLua<InitializerLuaEnv>(container);
}

}  // namespace jigsaw::inline game
