// The examples of docs/assets.md, as they stand there, and what their comments promise.
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct ConfigPanel {
    int width = 0;

    static void Describe(Fields<ConfigPanel>& fields) { fields("width", &ConfigPanel::width); }
};

struct IBadge {
    virtual ~IBadge() = default;
    virtual int Order() const = 0;
};

struct BadgeNew final : IBadge {
    int days = 0;

    int Order() const override { return 1; }
    static void Describe(Fields<BadgeNew>& fields) { fields("days", &BadgeNew::days); }
};

struct BadgeSale final : IBadge {
    int Order() const override { return 0; }
    static void Describe(Fields<BadgeSale>&) {}
};

struct ConfigCard : ConfigPanel {
    std::string title;
    std::optional<int> price;
    std::vector<std::shared_ptr<IBadge>> badges;

    static void Describe(Fields<ConfigCard>& fields);  // public; it may name private members

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    void SortBadges() { std::ranges::sort(badges, {}, &IBadge::Order); }

    float _alpha = 1;
};

void ConfigCard::Describe(Fields<ConfigCard>& fields) {
    fields.Base<ConfigPanel>();
    fields("title", &ConfigCard::title).Required();
    fields("price", &ConfigCard::price).OmitWhenNull();
    fields("badges", &ConfigCard::badges);
    fields("alpha", &ConfigCard::Alpha, &ConfigCard::SetAlpha);
    fields.AfterLoad(&ConfigCard::SortBadges);
}

JIGSAW_TYPE(ConfigCard);  // only for a type that an asset names
JIGSAW_TYPE(BadgeNew);
JIGSAW_TYPE(BadgeSale);

struct ConfigWallet {
    int coins = 0;

    static void Describe(Fields<ConfigWallet>& fields) { fields("coins", &ConfigWallet::coins); }
};
JIGSAW_TYPE(ConfigWallet);

class AssetsGuide : public RuntimeTest {
protected:
    AssetsGuide() { Assets::AddRoot(DataFolder()); }

    void Write(const std::string& address, const std::string& text) {
        std::filesystem::create_directories((DataFolder() / address).parent_path());
        WriteFile(DataFolder() / address, text);
    }
};

TEST_F(AssetsGuide, ADescribedRecordReadsItsBaseItsBadgesAndItsPropertyAndSortsOnLoad) {
    Write("cards/daily.yaml",
          "{type: ConfigCard, width: 320, title: Daily, badges: [{type: BadgeNew, days: 3}, BadgeSale], "
          "alpha: 0.5}");
    const auto card = Assets::Load<ConfigCard>("cards/daily");
    EXPECT_EQ(card->width, 320);
    EXPECT_EQ(card->price, std::nullopt);
    EXPECT_EQ(card->Alpha(), 0.5f);
    ASSERT_EQ(card->badges.size(), 2u);
    EXPECT_EQ(card->badges[0]->Order(), 0) << "sorted after the load";
    EXPECT_EQ(ToJson(*card), R"({"width":320,"title":"Daily","badges":[{},{"days":3}],"alpha":0.5})")
        << "the price left out while it is null";

    Write("cards/untitled.yaml", "{type: ConfigCard, width: 1}");
    EXPECT_THROW(Assets::Load<ConfigCard>("cards/untitled"), AssetError);
}

Task<int> LoadAll() {
    auto config = Assets::Load<ConfigWallet>("config/wallet");  // AssetError if absent; TryLoad gives null
    auto card = co_await Assets::LoadAsync<ConfigCard>("cards/daily");
    std::string table = Assets::Text("languages/en");
    Assets::Release(config);
    co_return config->coins + card->width + static_cast<int>(table.size());
}

TEST_F(AssetsGuide, AssetsLoadAtOnceOrOnAWorkerAndTextsAsTheyAre) {
    Write("config/wallet.yaml", "{type: ConfigWallet, coins: 100}");
    Write("cards/daily.yaml", "{type: ConfigCard, width: 20, title: Daily}");
    Write("languages/en.json", "{}\n");
    EXPECT_EQ(Await(LoadAll()), 123);
    EXPECT_EQ(Assets::TryLoad<ConfigWallet>("config/purse"), nullptr);
    EXPECT_THROW(Assets::Load<ConfigWallet>("config/purse"), AssetError);
}

}  // namespace
}  // namespace jigsaw
