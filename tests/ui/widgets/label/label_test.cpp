#include "engine/text/text.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/widgets/label/component_label.hpp"
#include "ui/widgets/widget_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Labels = WidgetTest;

struct ProviderName : IProviderLabelValueString, Changing {
    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override { return name; }
    std::string name = "Harbour";
};

struct ProviderCount : IProviderLabelValueInt, Changing {
    int GetValue(const IContextViewModel&) override { return count; }
    void Set(int value) {
        count = value;
        OnChanged();
    }
    int count = 5;
};

struct ProviderShare : IProviderLabelValueFloat {
    float GetValue(const IContextViewModel&) override { return 3.14159f; }
};

struct ProviderDay : IProviderLabelValueDateTime {
    DateTime GetValue(const IContextViewModel&) override { return {2024, 6, 15}; }
};

TEST_F(Labels, ShowEachFormOfValueAndSurviveAMisspeltProvider) {
    Bound<ProviderName>();
    Bound<ProviderShare>();
    Bound<ProviderDay>();
    OpenScreen(R"(
- {use: common/text, tag: misspelt, text: Old}
- {use: common/text, tag: name}
- {use: common/text, tag: constant}
- {use: common/text, name: untagged, text: Mine}
- {use: common/text, tag: share, typeLabelView: ViewFloat, formatString: "{0}%"}
- {use: common/text, tag: day, typeLabelView: ViewDateTime, formatString: "{0:d MMM}"}
- {use: common/text, tag: absent, typeLabelView: ViewInt}
- {use: common/progress_bar, tag: bar})",
               R"(
configLabels: {misspelt: ProviderNmae, name: ProviderName, constant: !text Hi, share: ProviderShare,
               day: ProviderDay, bar: ProviderShare}
configGraphics: {name: !color "#FF0000"})");

    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Type ProviderNmae doesn't exist"),
                                              HasSubstr("Invalid provider in misspelt")));
    const std::map<std::string, std::string> shown{{"misspelt", ""},   {"name", "Harbour"},
                                                   {"constant", "Hi"}, {"share", "3.14%"},
                                                   {"day", "15 Jun"},  {"absent", "0"}};
    for (const auto& [tag, text] : shown) EXPECT_EQ(Tagged<TextComponent>(tag).GetText(), text) << tag;
    EXPECT_EQ(engine.TextOf("untagged"), "Mine");
    EXPECT_EQ(Tagged<TextComponent>("name").GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(Tagged<ProgressbarComponent>("bar").image->fillAmount, 1);
}

TEST_F(Labels, AKeyBeatsAProviderWhichBeatsAConstantUnlessItIsEmpty) {
    auto& provider = Bound<ProviderName>();
    OpenScreen("[{use: common/text, tag: a}, {use: common/text, tag: b}]", R"(
configLabels: {a: !key Title, b: ProviderName}
configsAdditional: [{configLabels: {a: ProviderName, b: !text Fallback}}])");
    EXPECT_EQ(engine.TextOf("a"), "Title@en");
    EXPECT_EQ(engine.TextOf("b"), "Harbour");

    provider.name.clear();
    provider.OnChanged();
    EXPECT_EQ(engine.TextOf("b"), "Fallback");

    engine.Await(window->Hide());
    EXPECT_TRUE(provider.OnChanged.IsEmpty());
}

TEST_F(Labels, FollowTheLanguageOnlyWhenAskedTo) {
    OpenScreen("- {use: common/text, tag: title}", "configLabels: {title: !key Title}");
    ChangeLanguage("de");
    EXPECT_EQ(engine.TextOf("title"), "Title@en");

    Pass("configLabels: {subscribeLanguageChanged: true, title: !key Title}");
    ChangeLanguage("fr");
    EXPECT_EQ(engine.TextOf("title"), "Title@fr");
}

TEST_F(Labels, ANumberRollsToTheLatestValueButANewPassShowsItAtOnce) {
    auto& provider = Bound<ProviderCount>();
    const std::string config = "configLabels: {count: ProviderCount}";
    const auto shown = [this] { return std::stoi(engine.TextOf("count")); };
    OpenScreen("- {use: common/text, tag: count, typeLabelView: ViewInt}", config);

    provider.Set(10);
    EXPECT_EQ(shown(), 5);
    engine.Seconds(0.1);
    EXPECT_THAT(shown(), testing::AllOf(testing::Gt(5), testing::Lt(10)));
    engine.Seconds(0.22);
    EXPECT_EQ(shown(), 10);

    provider.Set(1000);
    engine.Frames(3);
    provider.count = 7;
    Pass(config);
    EXPECT_EQ(shown(), 7);
    engine.Seconds(0.5);
    EXPECT_EQ(shown(), 7) << "the old roll wrote on";
}

/// Of two forms at once: a label of either kind reads it by its first form alone.
struct ProviderNameAndCount : IProviderLabelValueString, IProviderLabelValueInt {
    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override { return "Twelve"; }
    int GetValue(const IContextViewModel&) override { return 12; }
};

TEST_F(Labels, AProviderOfTwoFormsFeedsItsFirstOnlyAndAnUnknownViewIsAnError) {
    ProviderNameAndCount provider;
    OpenScreen("[{use: common/text, tag: both, typeLabelView: ViewInt}, {use: common/text, tag: name}]",
               "configLabels: {name: !text Constant}");
    auto& labels = ComponentViewModelLabel::Of(*window->ViewModel());
    labels.SetLabel("both", static_cast<IProviderLabelValueString&>(provider));
    labels.SetLabel("name", static_cast<IProviderLabelValueInt&>(provider));
    EXPECT_EQ(labels.GetLabelValue("both", *window->ViewModel()), "Twelve");
    EXPECT_EQ(labels.GetLabelValueInt("both"), 0);
    EXPECT_EQ(labels.GetLabelValue("name", *window->ViewModel()), "Twelve");

    labels.InvokeUpdate("both");
    EXPECT_EQ(engine.TextOf("both"), "0");

    auto& label = Tagged<ComponentLabel>("both");
    label.typeLabelView = static_cast<TypeLabelView>(4);
    EXPECT_THROW(label.UpdateLabel(), std::out_of_range);
}

TEST_F(Labels, TakeTheFirstOverrideThatFitsTheDevice) {
    OpenScreen(R"(
- use: common/text
  name: tuned
  text: Hello
  modules:
    - type: ModuleLabelTargetTune
      configsOverride: [{target: config/targets/tablet, fontSize: 90}, {fontSize: 60}, {fontSize: 30}])",
               "{}");
    EXPECT_EQ(engine.Find("tuned").RequireComponent<Text>().Style().fontSize, 60);
}

}  // namespace
}  // namespace jigsaw
