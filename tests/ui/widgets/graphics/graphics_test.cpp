/*
 * Tests how picture widgets load, replace, hide and release their graphics. The fixture's provider
 * hands out a low and a high download that stay pending until a test finishes them, so the test
 * controls the order of arrival. A typical test opens a card, finishes downloads and reads the
 * name of the shown texture, the load counts and whether a picture is blocked. `Choose` swaps the
 * provider's pair, so it has to run before the pass that should pick up the new one. Later tests
 * work directly on the view model's graphics section, the sprite loaders and the map of languages.
 */
#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "ui/widgets/graphics/component_graphics.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"
#include "ui/widgets/widget_test.hpp"

namespace jigsaw {
namespace {

/// A download that ends when the test says so, and that pays no heed to cancellation.
struct Download final : IContainerLoading<IContainerGraphics> {
    // The texture is named after the id, which is how `ShownTexture` can tell one download's
    // picture from another's.
    Download(const std::string& id, IFactoryContainerTexture& factory)
        : IContainerLoading(id),
          picture(factory.Create(id, "", std::make_shared<Texture>(Bitmap(2, 2), id))) {}

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken) override {
        ++loads;
        // As a download that keeps its bytes in the window system's cache, for the widget that asked.
        if (cachedForOwner)
            WindowSystemResources::Current().New(owner, std::make_shared<int>(), [this] { ++freed; });
        // Each load gets the task of the same arrival, so a load asked for after `Finish` is
        // complete at once. The token is not looked at, which leaves it to the widget to drop a
        // picture it no longer wants.
        return arrival.GetTask();
    }
    // True as soon as the arrival has ended, even if it ended with null, so a result at hand does
    // not promise a picture.
    bool HasResult() const override { return !arrival.IsPending(); }
    std::shared_ptr<IContainerGraphics> Result() const override { return picture; }
    bool IsCachedOnDevice() const override { return false; }

    // Has no effect if the arrival was already completed, for example with null.
    void Finish() const { arrival.TrySetResult(picture); }

    SharedTexture picture;
    TaskSource<std::shared_ptr<IContainerGraphics>> arrival;
    int loads = 0;
    bool cachedForOwner = false;
    int freed = 0;
};

// Returns whatever pair it holds at the moment of the call. A copy of it shares the same
// downloads, which lets a test keep the old pair when `Choose` replaces it.
struct ProviderPicture : IProviderGraphicsByContainerLoad, IProviderGraphicsByContainerLoadBetterQuality {
    GraphicsLoader GetValue(const IContextViewModel&) override { return low; }
    GraphicsLoader GetValueBetterQuality(const IContextViewModel&) override { return high; }

    std::shared_ptr<Download> low;
    std::shared_ptr<Download> high;
};

class Pictures : public WidgetTest {
protected:
    // `viewLoading` names the child shown while the picture is on its way, and the badge is there
    // to check that children get the model as well.
    static constexpr auto Card = R"(
- {use: common/picture, tag: picture, height: 300, viewLoading: wait,
   children: [{use: common/spinner, name: wait}, {use: common/badge, textTag: badge}]})";
    static constexpr auto CardModel = "configGraphics: {picture: ProviderPicture}";

    // `provider` is initialised before the constructor's body runs, although it is declared
    // further down, so `Choose` can already fill it.
    Pictures() { Choose("a"); }

    // Both downloads start out pending. The earlier pair lives on for as long as a widget or a
    // test still holds it.
    void Choose(const std::string& level) {
        auto& factory = container.Resolve<IFactoryContainerTexture>();
        provider.low = std::make_shared<Download>(level + "_Low", factory);
        provider.high = std::make_shared<Download>(level + "_QHD", factory);
    }

    // An empty name stands for a card that shows no texture at present.
    static std::string ShownTexture() {
        const auto& texture = Tagged<ImageComponent>("picture").graphics.As<RawImage>()->texture;
        return texture ? texture->name : "";
    }

    static std::string ShownSprite(const std::string& tag) {
        const auto& sprite = Tagged<ImageComponent>(tag).graphics.As<Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }

    ProviderPicture& provider = Bound<ProviderPicture>();
};

TEST_F(Pictures, TheBetterOneIsAskedForOnlyOnceShownAndThenReplacesTheFirst) {
    // The show is left running, because the loading state and the absence of a high request have
    // to be seen before it ends.
    const Task<> show = BeginScreen(Card, Build(CardModel));
    engine.Frames(8);
    EXPECT_TRUE(engine.IsVisible("wait"));
    provider.low->Finish();
    engine.Frames();
    EXPECT_EQ(ShownTexture(), "a_Low");
    // The low picture is already there, yet the high one must wait until the show has finished.
    EXPECT_EQ(provider.high->loads, 0);

    engine.Await(show);
    engine.Seconds(0.5);
    EXPECT_EQ(provider.high->loads, 1);
    EXPECT_FALSE(engine.IsVisible("wait"));
    provider.high->Finish();
    EXPECT_EQ(ShownTexture(), "a_QHD");
    // A picture is blocked while the widget shows it, so the replaced one has to be released as
    // soon as the better one takes its place, and that one in turn when the window hides.
    EXPECT_FALSE(provider.low->picture->Blocked());
    EXPECT_TRUE(provider.high->picture->Blocked());

    engine.Await(window->Hide());
    EXPECT_FALSE(provider.high->picture->Blocked());
}

// What a download caches is held for the owner passed to `Load`, and `freed` counts its release.
// It must still be held once the high picture is on screen, and go exactly once when the window
// hides.
TEST_F(Pictures, TheBetterOneKeepsWhatWasCachedForItUntilTheWidgetLetsGo) {
    provider.low->cachedForOwner = provider.high->cachedForOwner = true;
    provider.low->Finish();
    OpenScreen(Card, CardModel);
    engine.Seconds(0.5);
    ASSERT_EQ(provider.high->loads, 1);
    provider.high->Finish();
    EXPECT_EQ(ShownTexture(), "a_QHD");
    EXPECT_EQ(provider.high->freed, 0);

    engine.Await(window->Hide());
    EXPECT_EQ(provider.high->freed, 1);
    EXPECT_EQ(provider.low->freed, 1);
}

TEST_F(Pictures, APictureThatDoesNotComeGivesItsSpinnerAwayAndStillShowsIfItComesLate) {
    static constexpr auto Offline = R"(
- {use: common/picture, tag: picture, height: 300, viewLoading: wait, viewUnavailable: offline,
   children: [{use: common/spinner, name: wait}, {use: common/picture_unavailable, name: offline}]})";
    OpenScreen(Offline, CardModel);
    // The widget gives up waiting somewhere between four and six seconds, so these two waits check
    // one side of that limit each.
    engine.Seconds(4);
    EXPECT_TRUE(engine.IsVisible("wait"));
    EXPECT_FALSE(engine.IsVisible("offline"));
    engine.Seconds(2);
    EXPECT_FALSE(engine.IsVisible("wait"));
    EXPECT_TRUE(engine.IsVisible("offline"));

    // Giving up changes what is shown but does not drop the load, so a late picture still replaces
    // the mark.
    provider.low->Finish();
    engine.Frames();
    EXPECT_EQ(ShownTexture(), "a_Low");
    EXPECT_FALSE(engine.IsVisible("offline"));

    // Another level's card begins with its spinner again, and a picture in time never shows the mark.
    Choose("b");
    Pass(CardModel);
    EXPECT_TRUE(engine.IsVisible("wait"));
    EXPECT_FALSE(engine.IsVisible("offline"));
    provider.low->Finish();
    // Six seconds is the wait after which the first card had shown the mark, so a timer left
    // running after the picture came would be seen here.
    engine.Seconds(6);
    EXPECT_EQ(ShownTexture(), "b_Low");
    EXPECT_FALSE(engine.IsVisible("offline"));
}

TEST_F(Pictures, ABetterOneAtHandSkipsTheFirstUnlessItComesToNothing) {
    // Finished before the screen opens, the high download reports a result at hand, and the low
    // one is then never asked for.
    provider.high->Finish();
    OpenScreen(Card, CardModel);
    EXPECT_EQ(ShownTexture(), "a_QHD");
    EXPECT_EQ(provider.low->loads, 0);

    Choose("b");
    // This arrival has ended but with null: the high download counts as at hand and yet brings no
    // picture, so the widget has to fall back to the low one.
    provider.high->arrival.TrySetResult(nullptr);
    provider.low->Finish();
    Pass(CardModel);
    EXPECT_EQ(ShownTexture(), "b_Low");
}

TEST_F(Pictures, ARecycledCardNeverShowsOrKeepsTheOldPicture) {
    provider.low->Finish();
    OpenScreen(Card, CardModel);
    engine.Frames();
    // The copy keeps the first pair within reach, since `Choose` puts new downloads into
    // `provider`.
    const ProviderPicture old = provider;
    ASSERT_EQ(old.high->loads, 1);

    Choose("b");
    Pass(CardModel);
    // The old high download ends only after the card has moved on. It ignores cancellation, so the
    // widget itself has to discard the result, or the new card would show the old picture.
    old.high->Finish();
    EXPECT_EQ(ShownTexture(), "");
    EXPECT_FALSE(old.low->picture->Blocked());
    EXPECT_FALSE(old.high->picture->Blocked());

    provider.low->Finish();
    EXPECT_EQ(ShownTexture(), "b_Low");
}

// Updating with the same model must not start the load again, but the picture's children still
// have to be refreshed.
TEST_F(Pictures, ARefreshReloadsNothingButStillReachesTheBadgeOnThePicture) {
    provider.low->Finish();
    OpenScreen(Card, "{configGraphics: {picture: ProviderPicture}, configLabels: {badge: !text 10%}}");
    // The label is changed in the model alone, so the badge can show 42% only if the update
    // reaches it.
    ComponentViewModelLabel::Of(*window->ViewModel()).SetLabelConstant("badge", "42%");
    window->UpdateFromViewModel();

    EXPECT_EQ(provider.low->loads, 1);
    EXPECT_EQ(ShownTexture(), "a_Low");
    EXPECT_EQ(engine.TextOf("badge"), "42%");
}

TEST_F(Pictures, SpritesFollowTheLanguageAndOptionalOnesHide) {
    OpenScreen(R"(
- {use: common/image, tag: flag, size: 72}
- {use: common/image, tag: tinted, size: 72, sprite: icons/star, hideIfNullPassed: true}
- {use: common/image, tag: optional, size: 72, hideIfNullPassed: true})",
               R"(
configGraphics:
  subscribeLanguageChanged: true
  flag: !localized {configMapGraphics: {languages: {en: icons/home, de: icons/lock}}}
  tinted: !color "#00FF00")");
    EXPECT_FALSE(engine.IsVisible("optional"));
    // The model gives this image a colour but no sprite. It stays visible because its layout names
    // one, while `optional` has neither.
    EXPECT_TRUE(engine.IsVisible("tinted"));
    EXPECT_EQ(Tagged<ImageComponent>("tinted").GetColor(), Color(0, 1, 0, 1));

    // There is no entry for `fr`, so the image goes back to `icons/home`, the one for `en`.
    for (const auto& [language, icon] : {std::pair{"de", "lock"}, {"fr", "home"}}) {
        ChangeLanguage(language);
        engine.Frames(2);
        EXPECT_THAT(ShownSprite("flag"), testing::EndsWith(icon));
    }
}

TEST_F(Pictures, EverySectionThatFollowsTheLanguageAnnouncesThePicturesUntilDisposed) {
    ComponentViewModelGraphics graphics;
    // The section is spawned three times, and two of those follow the language. Each of the two
    // announces the key once, hence "flag" twice below.
    for (const bool follows : {true, false, true})
        graphics.OnSpawn(container.Resolve<IEventBus>(), follows, nullptr);
    const GraphicsLoader flag = container.Resolve<IFactoryContainerLoadFromResource>().CreateLoadSprite(
        Resource::Catalog("art/coin"), true);
    graphics.AddContainerLoad("flag", flag);
    // A colour does not depend on a loader, so a change of language must leave this key out.
    graphics.AddColor("tint", Color::Red);
    GraphicsLoader found;
    EXPECT_FALSE(graphics.TryGetContainerLoading("tint", found)) << "a colour is no picture";
    EXPECT_TRUE(graphics.TryGetContainerLoading("flag", found));
    EXPECT_EQ(found, flag);
    std::vector<std::string> announced;
    graphics.OnUpdated.Add([&](const std::string& key) { announced.push_back(key); });

    ChangeLanguage("de");
    EXPECT_THAT(announced, testing::ElementsAre("flag", "flag"));
    graphics.Dispose();
    ChangeLanguage("fr");
    // The count stays at the two announcements made before `Dispose`, which shows that both
    // subscriptions ended.
    EXPECT_EQ(announced.size(), 2u);
}

struct ColourThatFails final : IProviderGraphicsColorByContext {
    Color GetColor(const IContextViewModel&) override { throw std::runtime_error("no colour"); }
};

TEST_F(Pictures, ALanguageAnnouncesOnlyTheKeysWithAFirstPictureAndAFailingProviderEndsTheSection) {
    // An empty section creates no component at all, so callers have to expect null here.
    EXPECT_FALSE(Build("configGraphics: {}")->GetComponent<ComponentViewModelGraphics>());

    const ViewModelPtr viewModel = Build(R"(
configGraphics:
  subscribeLanguageChanged: true
  second: !sprite art/coin
  tint: !color [1, 0, 0, 1]
  first: !sprite art/coin)");
    const auto graphics = viewModel->GetComponent<ComponentViewModelGraphics>();
    std::vector<std::string> announced;
    graphics->OnUpdated.Add([&](const std::string& key) { announced.push_back(key); });
    ChangeLanguage("de");
    // The keys come in the order of the configuration, not sorted, and `tint` is missing because
    // it has a colour but no picture.
    EXPECT_THAT(announced, testing::ElementsAre("second", "first"));
    EXPECT_FALSE(graphics->TryGetColor("second"));
    EXPECT_TRUE(graphics->ContainsKey("tint"));

    Bound<ColourThatFails>();
    // `x` fails before `y` is read. The error is logged, the model and its component are still
    // built, and the entries after the failure are left out.
    const ViewModelPtr failed =
        Build("configGraphics: {x: !colorBy ColourThatFails, y: !color [0, 0, 1, 1]}");
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("no colour")));
    EXPECT_FALSE(failed->GetComponent<ComponentViewModelGraphics>()->ContainsKey("y"));
}

// Loaders are shared by resource, so what tells two resources apart matters: sprites of one sheet
// have the same address and differ only in `subObjectName`.
TEST_F(Pictures, SpritesOfOneSheetOrWithoutAnAddressAreNotTakenForEachOther) {
    auto& factory = container.Resolve<IFactoryContainerLoadFromResource>();
    Resource star = Resource::Catalog("art/coin");
    Resource moon = star;
    star.subObjectName = "star";
    moon.subObjectName = "moon";
    EXPECT_EQ(factory.CreateLoadSprite(star, true), factory.CreateLoadSprite(star, false));
    EXPECT_NE(factory.CreateLoadSprite(star, true)->Id(), factory.CreateLoadSprite(moon, true)->Id());

    // Resources made directly from a sprite have no address to go by. Each loader must still
    // return its own sprite and not the one created before it.
    for (const auto& sprite : {Sprite::Icon("home"), Sprite::Icon("lock")}) {
        const auto loader =
            factory.CreateLoadSprite(Resource::Direct(sprite, Resource::ObjectType::Sprite), true);
        EXPECT_EQ(dynamic_cast<ContainerSprite&>(*engine.Await(loader->Load(this, {}))).Sprite(), sprite);
    }
}

TEST_F(Pictures, AProvidedSpriteGoesByItsIdUntilItHasLoadedAndByTheSpritesNameAfter) {
    struct Provider final : Owner, IProviderResource {
        // Reads the field at each request, so changing `resource` affects the next load of the
        // same loader.
        Task<Resource> GetResource(ContextPtr) override { co_return resource; }
        Resource resource = Resource::Catalog("art/no_such_picture");
    } provider;
    ContainerLoadSpriteResource loader("item_7", provider, nullptr, true);
    // A failed load gives null and leaves the id as it was. It must not be remembered either,
    // because the same loader succeeds below once the provider has a valid resource.
    EXPECT_EQ(engine.Await(loader.Load(this, {})), nullptr);
    EXPECT_EQ(loader.Id(), "item_7");

    provider.resource = Resource::Catalog("art/coin");
    EXPECT_NE(engine.Await(loader.Load(this, {})), nullptr);
    EXPECT_EQ(loader.Id(), "coin");
}

using PicturesByLanguage = RuntimeTest;

TEST_F(PicturesByLanguage, AnAuthorPicksALanguageOfTheConfigurationAndCannotAddOneTwice) {
    MapGraphicsLocalizationItem item{.key = "de", .resource = Resource::Catalog("icons/lock")};
    // Without a configuration to choose from, the list of languages is empty, even though the item
    // already has a key.
    EXPECT_FALSE(item.ConfigLocalizationHasValue());
    EXPECT_TRUE(item.GetLanguages().empty());
    item.configLocalization = std::make_shared<ConfigLocalization>(
        ConfigLocalization{.languageDefault = "en", .supportedLanguages = {"en", "de", "fr"}});
    EXPECT_THAT(item.GetLanguages(), testing::ElementsAre("en", "de", "fr"));

    ContainerConfigMapGraphicsLocalization map;
    map.AddResource(item);
    item.resource = Resource::Catalog("icons/home");
    // The second item has the same key but another picture. It is refused, and the checks below
    // make sure that the first entry was not overwritten on the way.
    EXPECT_THROW(map.AddResource(item), std::invalid_argument);
    ASSERT_EQ(map.MapResourceLocalizationGraphics.size(), 1u);
    EXPECT_EQ(map.MapResourceLocalizationGraphics.begin()->second.GetAddress(), "icons/lock");
}

}  // namespace
}  // namespace jigsaw
