/*
 * Checks how YAML and other files become typed objects, and how those objects are shared, released
 * and copied. The fixture types describe their fields, and the tests write small files into a data
 * folder that serves as the asset root, load them by address and compare the results. Errors are
 * checked down to the line they name. The last test leaves files aside for the most part and
 * follows a record from parsed text through a deep copy, with a different scope for each step.
 */
#include "engine/reflect/assets.hpp"

#include "engine/core/files.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are bits: a list of names in a file is combined, so [Top, Bottom] gives 3.
enum class Edges { None = 0, Top = 1, Bottom = 2 };

/// Stands for a reference that only the surroundings can resolve.
struct Marker {
    std::string name;
};

// Passed as the scope of a read or a copy; its prefix lets the tests see which scope a marker was
// resolved in.
struct Surroundings {
    std::string prefix;
};

}  // namespace

// The unnamed namespace is closed around this because a specialization must stand in a namespace
// that encloses its template.
template <>
struct engine::CodecFor<Marker> {
    static void FromYaml(const YamlNode& node, Marker& marker, YamlReader& reader) {
        // An asset loaded from its own file has no such scope, and its marker then keeps the plain
        // text.
        const auto* around = reader.Scope().As<Surroundings>();
        marker.name = (around ? around->prefix : "") + node.Text();
    }

    static void Copy(const Marker& from, Marker& to, ObjectRef scope) {
        // Put in front of the name as it was read, so a marker "m" read under "old/" and copied
        // under "new/" becomes "new/old/m".
        to.name = scope.As<Surroundings>()->prefix + from.name;
    }
};

namespace {

// Abstract on purpose: a record in a list of shapes has to say its type, or there is nothing that
// could be made.
struct IFixtureShape {
    virtual ~IFixtureShape() = default;
    virtual float Area() const = 0;
};

// As a NamedAsset it learns the last part of its address: the one loaded from shapes/big is called
// "big".
struct FixtureSquare : NamedAsset, IFixtureShape {
    float side = 1;
    Marker marker;

    float Area() const override { return side * side; }

    static void Describe(Fields<FixtureSquare>& fields) {
        fields("side", &FixtureSquare::side);
        fields("marker", &FixtureSquare::marker);
    }
};

// Has no description of its own and is read through the one it inherits, so "side" works here too.
struct FixtureTile : FixtureSquare {};

// Its field has the same name as the key that chooses a record's type. In a map the two would
// clash, so the type has to be given as a tag: !FixtureTyped {type: round}.
struct FixtureTyped : IFixtureShape {
    std::string type;

    float Area() const override { return 0; }

    static void Describe(Fields<FixtureTyped>& fields) { fields("type", &FixtureTyped::type); }
};

struct Caption {
    std::string key;
    std::string text;

    bool operator==(const Caption&) const = default;

    static void Describe(Fields<Caption>& fields) {
        // Lets a lone value stand for the whole caption: "bare" sets the key and leaves the text
        // empty.
        fields("key", &Caption::key).ShortForm().Required();
        fields("text", &Caption::text);
        // Lets a list fill the fields in the order described, so [a, b] is key a and text b. The
        // order of the lines above is therefore part of the format.
        fields.Positional();
    }
};

struct FixturePicture {
    std::string bytes;
    std::string part;
};

std::shared_ptr<FixturePicture> LoadPicture(const AssetRequest& request) {
    // The arguments fill the members in order. The second is the part in brackets after the
    // address, "star" in art/sheet[star].
    return std::make_shared<FixturePicture>(ReadFile(request.path), request.subObject);
}

class FixtureCard {
public:
    // Defaults that are not zero show which values a file left alone: {y: 8} gives 5, 8.
    Vector2 size{5, 6};
    Vector2 scale;
    Color color;
    Edges edges = Edges::None;
    std::string remote;
    std::vector<int> numbers{9};
    std::vector<Caption> captions;
    std::vector<std::shared_ptr<IFixtureShape>> shapes;
    std::shared_ptr<FixtureCard> inner;
    std::shared_ptr<FixturePicture> picture;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) {
        // Checked before the value is stored. The reader turns this exception into an AssetError
        // with the file and line of the value.
        if (alpha > 1) throw std::out_of_range("too opaque");
        _alpha = alpha;
    }

    static void Describe(Fields<FixtureCard>& fields) {
        fields("size", &FixtureCard::size);
        fields("scale", &FixtureCard::scale);
        fields("color", &FixtureCard::color);
        fields("edges", &FixtureCard::edges);
        // Keeps whatever stands there as JSON text and does not map it to fields.
        fields("remote", &FixtureCard::remote).JsonText();
        fields("numbers", &FixtureCard::numbers);
        fields("captions", &FixtureCard::captions);
        fields("shapes", &FixtureCard::shapes);
        fields("inner", &FixtureCard::inner);
        fields("picture", &FixtureCard::picture);
        // Read and written through the accessors, so a value from a file passes the check in
        // SetAlpha.
        fields("alpha", &FixtureCard::Alpha, &FixtureCard::SetAlpha);
    }

private:
    float _alpha = 1;
};

JIGSAW_TYPE(FixtureSquare);
JIGSAW_TYPE(FixtureTile);
JIGSAW_TYPE(FixtureTyped);
JIGSAW_TYPE(FixtureCard);
// Ties the type to files ending in .picture, which need no "type" entry.
JIGSAW_ASSET_LOADER(FixturePicture, LoadPicture, ".picture");

class AssetFiles : public RuntimeTest {
protected:
    AssetFiles() { Assets::AddRoot(root); }

    void Write(const std::string& file, std::string_view text) { WriteFile(root / file, text); }

    std::shared_ptr<FixtureCard> Card(std::string_view text) {
        // A new address for each card, because a second load of the same address would return the
        // object already loaded.
        const std::string address = "card" + std::to_string(++cards);
        Write(address + ".yaml", text);
        return Assets::Load<FixtureCard>(address);
    }

    const std::filesystem::path root = DataFolder();
    int cards = 0;
};

TEST_F(AssetFiles, ShortFormsAndDefaults) {
    const auto card = Card(R"(
size: {y: 8}
scale: 2
color: accent 50%
edges: [Top, Bottom]
remote: {on: true, rate: 1.0, count: 2, id: "7", version: 1.2.3}
numbers: [1, 2]
captions: {title: Hello, body: "12"}
alpha: .5
inner: {size: [1, 2], color: "#FF000080", captions: [bare, [a, b], {key: c}]}
)");
    EXPECT_EQ(card->size, (Vector2{5, 8}));
    EXPECT_EQ(card->scale, (Vector2{2, 2}));
    // The accent's alpha of 50% comes out as 80 in hex, 128 of 255.
    EXPECT_EQ(ToHex(card->color), "#0F766E80");
    EXPECT_EQ(card->edges, Edges{3});
    // The kinds of the values survive: 1.0 keeps its fraction, the quoted 7 stays a text, and
    // 1.2.3 is no number and becomes one.
    EXPECT_EQ(card->remote, R"({"on":true,"rate":1.0,"count":2,"id":"7","version":"1.2.3"})");
    // A list in the file replaces the default 9 and does not add to it; the inner card, which
    // gives no numbers, keeps its 9.
    EXPECT_THAT(card->numbers, ElementsAre(1, 2));
    // A map in place of a list makes one caption per entry, from its key and its value.
    EXPECT_THAT(card->captions, ElementsAre(Caption{"title", "Hello"}, Caption{"body", "12"}));
    EXPECT_EQ(card->Alpha(), 0.5f);
    EXPECT_EQ(card->inner->size, (Vector2{1, 2}));
    EXPECT_EQ(ToHex(card->inner->color), "#FF000080");
    EXPECT_THAT(card->inner->numbers, ElementsAre(9));
    EXPECT_THAT(card->inner->captions, ElementsAre(Caption{"bare"}, Caption{"a", "b"}, Caption{"c"}));
}

TEST_F(AssetFiles, PointersHoldInlineRecordsOrOtherAssets) {
    Write("shapes/big.yaml", "{type: FixtureSquare, side: 10}");
    Write("art/sheet.picture", "pixels");
    const auto card = Card(R"(
shapes:
  - {type: FixtureTile, side: 3}
  - FixtureSquare
  - shapes/big
  - {use: shapes/big, type: FixtureTile}
  - !FixtureTyped {type: round}
picture: art/sheet[star]
)");
    ASSERT_EQ(card->shapes.size(), 5);
    EXPECT_EQ(TypeNameOf(*card->shapes[0]), "FixtureTile");
    EXPECT_EQ(card->shapes[0]->Area(), 9);
    // A bare type name makes a new record with its defaults, so the side is 1.
    EXPECT_EQ(card->shapes[1]->Area(), 1);
    // A bare address refers to the asset itself, so both pointers are the same.
    EXPECT_EQ(card->shapes[2], Assets::Load<FixtureSquare>("shapes/big"));
    EXPECT_EQ(Assets::Load<FixtureSquare>("shapes/big")->AssetName(), "big");
    EXPECT_EQ(TypeNameOf(*card->shapes[3]), "FixtureTile");
    // "use" takes over the values of the other file but makes a new record, here of another type:
    // its side is 10, hence 100.
    EXPECT_EQ(card->shapes[3]->Area(), 100);
    EXPECT_EQ(dynamic_cast<FixtureTyped&>(*card->shapes[4]).type, "round");
    EXPECT_EQ(card->picture->bytes, "pixels");
    EXPECT_EQ(card->picture->part, "star");
}

TEST_F(AssetFiles, UseMergesMapsReplacesListsAndExtendsOnRequest) {
    Write("inner.yaml", "{alpha: 0.25, numbers: [3]}");
    Write("base.yaml", "{size: [1, 2], numbers: [1], captions: {a: A, b: B}, inner: {use: inner, scale: 4}}");
    Write("middle.yaml", "{use: base, numbers+: [2]}");
    const auto card = Card("{use: middle, size: [7, 8], captions: {b: Bee, c: C}, inner: {numbers+: [4]}}");

    EXPECT_EQ(card->size, (Vector2{7, 8}));
    // The base gives [1], and the middle file's "numbers+" adds 2 to it; without the plus the list
    // would be replaced.
    EXPECT_THAT(card->numbers, ElementsAre(1, 2));
    // Merged by key: b gets its new text in its old place, and c goes to the end.
    EXPECT_THAT(card->captions, ElementsAre(Caption{"a", "A"}, Caption{"b", "Bee"}, Caption{"c", "C"}));
    EXPECT_EQ(card->inner->Alpha(), 0.25f);
    EXPECT_EQ(card->inner->scale, (Vector2{4, 4}));
    // The 3 comes from inner.yaml, which the base's inner card uses, and the 4 from the card at
    // the top: the merge reaches into nested records.
    EXPECT_THAT(card->inner->numbers, ElementsAre(3, 4));
    // Extending a list in a file that uses the base leaves the base's own list unchanged.
    EXPECT_THAT(Assets::Load<FixtureCard>("base")->numbers, ElementsAre(1));
}

TEST_F(AssetFiles, MistakesNameTheirFileAndLine) {
    Write("wrong.yaml", "\n\n\nsize: wide");
    Write("uses_itself.yaml", "use: uses_itself");
    Write("holds_itself.yaml", "inner: {use: holds_itself}");
    Write("refers_to_itself.yaml", "inner: refers_to_itself");
    const std::pair<const char*, const char*> cases[] = {
        {"sise: 1", ":2: FixtureCard has no field of this name (it has: "},
        {"size: [1, 2, 3]", ":2: Vector2 has only 2 values"},
        {"size: 1\nscale: ]", ".yaml:3: "},
        {"size: 1\nsize: 2", ":3: a key stands twice in one map"},
        {"edges: Left", ":2: edges: a name is no Edges (it has: None, Top, Bottom)"},
        {"color: mauve", ":2: color: a text is neither a colour"},
        {"color: #FFFFFF", ":2: expected a colour"},
        {"size: 1\nalpha: 2", ":3: too opaque"},
        {"inner:\n  alpha: 1\n  numbers: [x]", ":4: the value is not an integer"},
        {"captions: [{text: a}]", ":2: Caption requires 'key'"},
        {"shapes: [{type: Blob}]", ":2: there is no type of this name"},
        {"shapes: [{type: FixtureCard}]", ":2: FixtureCard is no IFixtureShape"},
        {"shapes: [{side: 1}]", ":2: IFixtureShape cannot be made"},
        {"shapes: [{type: FixtureTyped}]", ":2: FixtureTyped has a field called 'type'"},
        {"picture: nowhere", ":2: there is no asset 'nowhere'"},
        {"use: nowhere", ":2: there is no asset 'nowhere'"},
        {"use: wrong", "wrong.yaml:4: x: the value is not a number"},
        {"use: uses_itself", "circular reference"},
        {"use: holds_itself", "nested too deeply"},
        {"inner: refers_to_itself", "circular reference"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Card(std::string("\n") + text); }, ThrowsMessage<AssetError>(HasSubstr(message)))
            << text;
    }
}

TEST_F(AssetFiles, AnAssetLivesUntilItsLastReleaseAndItsLastHolder) {
    Write("square.yaml", "type: FixtureSquare");
    // Held weakly, so the test can see the object's end without delaying it.
    const std::weak_ptr<IFixtureShape> shape = Assets::Load<IFixtureShape>("square");
    auto held = Assets::Load<FixtureSquare>("square");
    EXPECT_EQ(Assets::AddressOf(held), "square");

    Assets::Release(held);
    held = nullptr;
    // There were two loads, under two types, and one release; the remaining load keeps the object
    // alive although no pointer does.
    ASSERT_FALSE(shape.expired());

    auto holder = shape.lock();
    Assets::Release(holder);
    // One release more than there were loads, which changes nothing. The next load finds the
    // object that the holder still keeps and counts as a new one.
    Assets::Release(holder);
    EXPECT_EQ(Assets::Load<IFixtureShape>("square"), holder);

    Assets::Release(holder);
    // The last load is released, so dropping this pointer ends the object.
    holder = nullptr;
    EXPECT_TRUE(shape.expired());
}

TEST_F(AssetFiles, TwoLoadsInFlightShareOneObject) {
    Write("square.yaml", "side: 2");
    const auto first = Assets::LoadAsync<FixtureSquare>("square");
    const auto second = Assets::LoadAsync<FixtureSquare>("square");
    EXPECT_FALSE(first.IsCompleted());

    EXPECT_EQ(Await(first), Await(second));
    // The asset is loaded by now, so no further wait is needed.
    EXPECT_TRUE(Assets::LoadAsync<FixtureSquare>("square").IsCompleted());
    EXPECT_THROW(Await(Assets::LoadAsync<FixtureSquare>("nowhere")), AssetError);
}

TEST_F(AssetFiles, FilesSayOrImplyTheirType) {
    Write("pack/tile.yaml", "type: FixtureTile");
    Write("pack/levels/may.json", "{}");
    Write("pack/photo.picture", "");

    // Subfolders are included, and the addresses come sorted and without their extensions.
    EXPECT_THAT(Assets::List("pack"), ElementsAre("pack/levels/may", "pack/photo", "pack/tile"));
    EXPECT_TRUE(Assets::LoadAny("pack/tile").As<FixtureTile>());
    EXPECT_TRUE(Assets::LoadAny("pack/photo.picture").As<FixturePicture>());
    // A JSON file that names no type is loaded as plain text.
    EXPECT_EQ(Assets::LoadAny("pack/levels/may").As<TextAsset>()->text, "{}");
    // An asset of another type counts as not found here and gives null.
    EXPECT_EQ(Assets::TryLoad<FixtureTile>("pack/photo"), nullptr);
}

TEST_F(AssetFiles, AddressesCannotLeaveTheRoots) {
    Write("inside/open.txt", "hello");
    Write("outside/secret.txt", "key");
    // A new runtime drops the root that the fixture's constructor added; with it, the file under
    // outside would have a valid address.
    runtime.emplace(clock);
    Assets::AddRoot(root / "inside");

    EXPECT_EQ(Assets::Text("open"), "hello");
    EXPECT_THROW(Assets::Text("../outside/secret"), AssetError);
    EXPECT_THROW(Assets::Text((root / "outside/secret").string()), AssetError);
}

TEST_F(AssetFiles, CopiesOwnTheirRecordsShareAssetsAndRemapReferences) {
    Write("big.yaml", "{type: FixtureSquare, marker: outside}");
    FixtureCard card;
    // Set by hand and not loaded, to show that a copy shares a picture wherever it came from.
    card.picture = std::make_shared<FixturePicture>();
    Surroundings original{"old/"};
    ReadFields(
        YamlNode::Parse("{alpha: 0.5, numbers: [1], shapes: [{type: FixtureTile, marker: m}, big]}", "text"),
        ObjectRef::Of(&card), ObjectRef::Of(&original));

    Surroundings clone{"new/"};
    FixtureCard copy = DeepCopy(card, ObjectRef::Of(&clone));

    EXPECT_EQ(copy.Alpha(), 0.5f);
    EXPECT_THAT(copy.numbers, ElementsAre(1));
    // The tile belongs to the card, so the copy gets its own, still of the derived type; the asset
    // and the picture below stay shared.
    EXPECT_NE(copy.shapes[0], card.shapes[0]);
    EXPECT_EQ(TypeNameOf(*copy.shapes[0]), "FixtureTile");
    EXPECT_EQ(copy.shapes[1], card.shapes[1]);
    EXPECT_EQ(copy.picture, card.picture);

    std::vector<std::string> markers;
    // Visits what the copy owns. The marker "outside" lies in the shared asset and is left out,
    // since a change to it would show in every holder.
    ForEachValue<Marker>(copy, [&](Marker& marker) { markers.push_back(marker.name); });
    EXPECT_THAT(markers, ElementsAre("new/old/m"));

    std::vector<IFixtureShape*> shapes;
    // Asking for a base type finds the derived records too; again the shared asset is skipped.
    ForEachValue<IFixtureShape>(copy, [&](IFixtureShape& shape) { shapes.push_back(&shape); });
    EXPECT_THAT(shapes, ElementsAre(copy.shapes[0].get()));
}

}  // namespace
}  // namespace jigsaw
