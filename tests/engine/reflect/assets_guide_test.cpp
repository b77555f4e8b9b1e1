// The examples of docs/assets.md, as they stand there, and what their comments promise.
#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/guide_card.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

// A small asset type for the loading example; its one field has a default, so a file may leave it
// out.
struct ConfigWallet {
    int coins = 0;

    static void Describe(Fields<ConfigWallet>& fields) { fields("coins", &ConfigWallet::coins); }
};
// Makes the type known by its name, which "type: ConfigWallet" in a file refers to.
JIGSAW_TYPE(ConfigWallet);

class AssetsGuide : public RuntimeTest {
protected:
    AssetsGuide() { Assets::AddRoot(DataFolder()); }

    // The address is relative to the root that the fixture added and, unlike the one given to
    // Load, includes the file's extension.
    void Write(const std::string& address, const std::string& text) {
        std::filesystem::create_directories((DataFolder() / address).parent_path());
        WriteFile(DataFolder() / address, text);
    }

    /// The guide's example of an asset, as it stands there.
    static std::string WrittenCard() {
        const std::string guide = ReadFile(ShareFolder() / "docs/assets.md");
        // The opening fence with its line break is 8 characters long, so start + 8 is the first
        // character of the card itself. If the fence is not found, the sum wraps round to a small
        // index and the next search does no harm; the check below then throws.
        const std::size_t start = guide.find("```yaml\ntype: ConfigCard");
        const std::size_t end = guide.find("```\n", start + 8);
        if (start == std::string::npos || end == std::string::npos)
            throw std::runtime_error("no card in the guide");
        return guide.substr(start + 8, end - start - 8);
    }
};

TEST_F(AssetsGuide, TheWrittenCardReadsAsItsCommentsSay) {
    // The card in the guide builds on this file and refers to the frame below, so both must be
    // there before it is loaded.
    Write("common/card.yaml", "{type: ConfigCard, title: Card, size: [10, 10], tags: [featured]}");
    Write("cards/frame.yaml", "{type: ConfigPanel, size: 40}");
    Write("cards/written.yaml", WrittenCard());
    const auto card = Assets::Load<ConfigCard>("cards/written");
    EXPECT_EQ(card->title, "Card") << "from the file that it uses";
    EXPECT_EQ(card->size, Vector2(320, 96));
    EXPECT_EQ(card->color, Color::FromRgb(0x0F766E, 0.4f)) << "the theme's accent";
    EXPECT_EQ(card->edges, Edges{3});
    // Compares pointers: the card holds the same object that a load by address returns, not a
    // copy.
    EXPECT_EQ(card->frame, Assets::Load<ConfigPanel>("cards/frame")) << "the asset itself";
    EXPECT_EQ(card->frame->size, Vector2(40, 40));
    ASSERT_EQ(card->badges.size(), 3u);
    EXPECT_NE(dynamic_cast<const BadgeSale*>(card->badges[0].get()), nullptr) << "sorted after the load";
    // A cast to a reference throws if the badge has another type, which fails the test without a
    // separate check.
    EXPECT_EQ(dynamic_cast<const BadgeTyped&>(*card->badges[1]).type, "round");
    EXPECT_EQ(dynamic_cast<const BadgeNew&>(*card->badges[2]).days, 3);
    EXPECT_THAT(card->tags, ElementsAre("featured", "daily"));
    EXPECT_EQ(card->defaultValueText, R"({"on":true})");
}

TEST_F(AssetsGuide, ADescribedRecordNeedsItsRequiredFieldsAndLeavesANullOutOfItsJson) {
    Write("cards/daily.yaml", "{type: ConfigCard, title: Daily, alpha: 0.5}");
    const auto card = Assets::Load<ConfigCard>("cards/daily");
    EXPECT_EQ(card->Alpha(), 0.5f);
    // The file gives no price, and the JSON leaves the key out instead of writing a null.
    EXPECT_FALSE(Contains(ToJson(*card), "price"));
    // The size is fine by itself; the load fails because the title is missing.
    Write("cards/untitled.yaml", "{type: ConfigCard, size: 1}");
    EXPECT_THROW(Assets::Load<ConfigCard>("cards/untitled"), AssetError);
}

Task<int> LoadAll() {
    auto config = Assets::Load<ConfigWallet>("config/wallet");  // AssetError if absent; TryLoad gives null
    auto card = co_await Assets::LoadAsync<ConfigCard>("cards/daily");
    std::string table = Assets::Text("languages/en");
    // Gives back the load, not the object: the local pointer still holds the wallet, so its coins
    // can be read in the next line.
    Assets::Release(config);
    co_return config->coins + static_cast<int>(card->size.x) + static_cast<int>(table.size());
}

TEST_F(AssetsGuide, AssetsLoadAtOnceOrOnAWorkerAndTextsAsTheyAre) {
    Write("config/wallet.yaml", "{type: ConfigWallet, coins: 100}");
    Write("cards/daily.yaml", "{type: ConfigCard, size: 20, title: Daily}");
    Write("languages/en.json", "{}\n");
    // 100 coins, 20 for the card's width and 3 for the text, whose line break is counted because
    // texts are not trimmed.
    EXPECT_EQ(Await(LoadAll()), 123);
    // The same missing address gives null from TryLoad and an error from Load.
    EXPECT_EQ(Assets::TryLoad<ConfigWallet>("config/purse"), nullptr);
    EXPECT_THROW(Assets::Load<ConfigWallet>("config/purse"), AssetError);
}

}  // namespace
}  // namespace jigsaw
