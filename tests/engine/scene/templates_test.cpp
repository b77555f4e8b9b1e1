/*
 * Writes templates as YAML text, builds objects from them and checks which values and references
 * arrive. Caption and Linker are the components that the texts fill: Caption holds plain fields,
 * Linker the various kinds of reference. The fixture provides common/row, a template with
 * parameters that many tests use, override or copy. Objects reach a test either by Spawn() from
 * inline text or by Instantiate() from a loaded template, and the last test goes through mistakes
 * and the messages they must give.
 */
#include "engine/scene/templates.hpp"

#include <fmt/format.h>

#include "engine/reflect/assets.hpp"
#include "engine/scene/scene_tree.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The short form lets "Caption: outer" stand for "Caption: {text: outer}". The initial values show
// through wherever a template leaves a field out.
struct Caption final : Component {
    static void Describe(Fields<Caption>& fields) {
        fields("text", &Caption::text).ShortForm();
        fields("points", &Caption::points);
    }

    std::string text = "default";
    int points = 10;
};
JIGSAW_TYPE(Caption);

// Component with a reference of each kind that the tests need: to a component, to a list of nodes
// and to a template, each written as a name in the text.
struct Linker final : Component {
    static void Describe(Fields<Linker>& fields) {
        fields("tag", &Linker::tag);
        fields("caption", &Linker::caption);
        fields("nodes", &Linker::nodes);
        fields("item", &Linker::item);
        fields("depth", &Linker::depth);
    }

    // Depends on children being validated first: depth becomes one more than that of a child's
    // Linker and stays 0 on a leaf. The exception for the tag "invalid" has to come out of loading
    // as an AssetError.
    void OnValidate() override {
        if (tag == "invalid") throw std::invalid_argument("bad tag");
        for (const SceneObject* child : Object().Children()) {
            if (const auto* inner = child->GetComponent<Linker>()) depth = inner->depth + 1;
        }
    }
    // Keeps the tag as it stood on awaking, which shows whether something set it earlier.
    void OnAwake() override { tagAtAwake = tag; }

    std::string tag;
    Handle<Caption> caption;
    std::vector<Handle<SceneObject>> nodes;
    // May name the very template that this component is part of.
    Template<Linker> item;
    int depth = 0;
    std::string tagAtAwake;
};
JIGSAW_TYPE(Linker);

/// Two kinds of one base, which a node may hold side by side.
struct Mark : Component {};
struct Star final : Mark {
    static void Describe(Fields<Star>&) {}
};
JIGSAW_TYPE(Star);
struct Ring final : Mark {
    static void Describe(Fields<Ring>&) {}
};
JIGSAW_TYPE(Ring);

struct Pointer final : Component {
    static void Describe(Fields<Pointer>& fields) { fields("target", &Pointer::target); }

    // Typed as the base, so both a Star and a Ring fit.
    Handle<Mark> target;
};
JIGSAW_TYPE(Pointer);

class TemplatesTest : public SceneTest {
protected:
    TemplatesTest() {
        // The dot stands for the node itself. The title has a null default: used without a title,
        // the label keeps Caption's own "default" and not an empty text.
        WriteTemplate("common/row", R"(
            params: {icon: check, title: ~}
            Linker: {caption: label, nodes: [.]}
            children:
              - {name: icon, Caption: art/$icon}
              - {name: label, Caption: {text: $title, points: 20}})");
    }

    // Gives names and nesting on one line, such as "row(icon label)".
    static std::string Outline(const SceneObject& object) {
        std::string inner;
        for (const SceneObject* child : object.Children())
            inner += (inner.empty() ? "" : " ") + Outline(*child);
        return object.Name() + (inner.empty() ? "" : "(" + inner + ")");
    }

    // The path starts below root and leaves out root's name, as in "music/icon".
    static Caption& CaptionAt(const SceneObject& root, std::string_view path) {
        return Handle(root.Find(path))->RequireComponent<Caption>();
    }
};

TEST_F(TemplatesTest, ParametersAndOverridesReachOnlyTheirOwnUse) {
    // Wraps one template in another. It fixes the icon but says nothing of the title, which a user
    // of common/loud_row can still pass through to common/row.
    WriteTemplate("common/loud_row", "{use: common/row, icon: horn, override: {label: {points: 30}}}");
    const SceneObject& root = Spawn(R"(
        children:
          - {use: common/row, name: music, tag: checkbox_music, icon: note, title: "$5, $$tip"}
          - {use: common/loud_row, title: Loud, override: {icon: {Caption: {points: 7}}}}
          - common/row)");

    EXPECT_EQ(root.Child(0).GetComponent<Linker>()->tag, "checkbox_music");
    EXPECT_EQ(CaptionAt(root, "music/icon").text, "art/note");
    // A doubled dollar sign gives a single one, and "$5" inside a passed value stays as written.
    EXPECT_EQ(CaptionAt(root, "music/label").text, "$5, $tip");
    EXPECT_EQ(CaptionAt(root, "loud_row/icon").text, "art/horn");
    // The user's override sets just the points; the text "art/horn" from the parameter stays.
    EXPECT_EQ(CaptionAt(root, "loud_row/icon").points, 7);
    EXPECT_EQ(CaptionAt(root, "loud_row/label").text, "Loud");
    EXPECT_EQ(CaptionAt(root, "loud_row/label").points, 30);
    // The plain use still has the defaults of common/row, untouched by the two uses before it.
    EXPECT_EQ(CaptionAt(root, "row/icon").text, "art/check");
    EXPECT_EQ(CaptionAt(root, "row/label").text, "default");
    EXPECT_EQ(CaptionAt(root, "row/label").points, 20);
}

TEST_F(TemplatesTest, AUserAddsAndRemovesNodesAndComponents) {
    // Even the type of a component can be a parameter, as $widget is. The slot names the node that
    // receives the user's children.
    WriteTemplate("card", R"(
        params: {widget: Caption}
        slot: body
        $widget:
        CanvasGroup:
        children: [{name: close}, {name: body, children: [{name: title}]}, {name: footer}])");
    const SceneObject& root = Spawn(R"(
        use: card
        name: pause
        widget: Linker
        Linker#second: {tag: two}
        without: [close, CanvasGroup]
        override: {footer: {children: [{name: ok}]}}
        children: [{name: last}, {name: first, before: title}])");

    // "close" was removed, the user's children went into the slot "body", with "first" put before
    // "title" as asked, and the override gave "footer" its child.
    EXPECT_EQ(Outline(root), "pause(body(first title last) footer(ok))");
    EXPECT_EQ(root.Components().size(), 3);
    // The widget parameter supplied the first Linker, and "Linker#second" stands beside it without
    // replacing it.
    EXPECT_EQ(root.GetComponents<Linker>().at(1)->tag, "two");
}

TEST_F(TemplatesTest, ANameBelongsToTheFileThatWroteIt) {
    // Three nodes could answer to "label": one inside each use of common/row, and one written here
    // under "first". Names written in this text mean the last of these; names written in
    // common/row mean its own.
    const SceneObject& root = Spawn(R"(
        Linker: {caption: label, nodes: [second/icon, icon]}
        children:
          - {use: common/row, name: second, caption: label, nodes+: [first]}
          - {use: common/row, name: first, children: [{name: label, before: icon, Caption: outer}]})");
    const Linker& second = *root.Child(0).GetComponent<Linker>();
    const Linker& first = *root.Child(1).GetComponent<Linker>();

    EXPECT_EQ(root.GetComponent<Linker>()->caption->text, "outer");
    EXPECT_EQ(second.caption->text, "outer");
    // The children of "first" are the added label, the icon and the row's own label, so the
    // reference from common/row leads to index 2.
    EXPECT_EQ(&first.caption->Object(), &first.Object().Child(2));
    // "nodes+" appends: the dot from common/row comes first, then the node that was added here.
    EXPECT_THAT(second.nodes, ElementsAre(&second.Object(), &first.Object()));
    // Both "second/icon" and the bare "icon" lead to the icon of "second", although "first" has
    // one too.
    EXPECT_THAT(root.GetComponent<Linker>()->nodes, testing::Each(&second.Object().Child(0)));
}

TEST_F(TemplatesTest, ACopyPointsIntoItselfAndKeepsWhatLiesOutside) {
    SceneObject& outside = SceneObject::Create("outside");
    Linker& original = Instantiate(Templates::Load<Linker>("common/row"));
    // A reference that leaves the subtree being copied. It has to stay as it is, while those
    // inside are moved over to the copy.
    original.nodes.emplace_back(&outside);
    original.caption->text = "changed";

    // Copies the current state of a live object, and puts the copy below the very object it was
    // made from.
    const Linker& copy = Instantiate(original, &original.Object());
    EXPECT_EQ(Outline(copy.Object()), "row(icon label)");
    EXPECT_EQ(&copy.caption->Object(), &copy.Object().Child(1));
    EXPECT_EQ(copy.caption->text, "changed");
    EXPECT_THAT(copy.nodes, ElementsAre(&copy.Object(), &outside));
    // The template is not affected by the change made to an instance.
    EXPECT_EQ(Templates::Load<Linker>("common/row").caption->text, "default");
}

TEST_F(TemplatesTest, ValidationRunsFromTheLeavesAndTheHookBeforeAwake) {
    WriteTemplate("nest", "{Linker: {item: nest}, children: [{Linker: , children: [{Linker: }]}]}");
    const Linker& nest = Templates::Load<Linker>("nest");
    // A template that names itself refers back to the same object, so loading does not go round in
    // circles.
    EXPECT_EQ(&nest.item.Get(), &nest);
    EXPECT_EQ(Assets::LoadAny("common/row").As<SceneObject>().get(), &Templates::Load("common/row"));

    const auto refuse = [](SceneObject&) { throw std::runtime_error("no binding"); };
    // When the hook throws, the half-made copy must not remain among the roots.
    EXPECT_THROW(Instantiate(nest, nullptr, refuse), std::runtime_error);
    EXPECT_THAT(SceneTree::Current().Roots(), IsEmpty());

    const Linker& copy =
        Instantiate(nest, nullptr, [](SceneObject& root) { root.GetComponent<Linker>()->tag = "injected"; });
    // Three nested Linkers: the leaf has 0, the middle one 1 and the root 2.
    EXPECT_EQ(copy.depth, 2);
    EXPECT_EQ(copy.tagAtAwake, "injected");
}

TEST_F(TemplatesTest, ShortFormsPlaceRectangles) {
    // Each node sits in a parent of 400 by 200. The boxes count y from the top, while position and
    // region count it upwards: position [5, 10] moves the centred box from (175, 75) to (180, 65).
    // Four margins are left, top, right and bottom, so [1, 2, 3, 4] leaves 400 - 1 - 3 = 396 by
    // 200 - 2 - 4 = 194.
    const std::pair<const char*, Rect> cases[] = {
        {"{}", {0, 0, 400, 200}},
        {"{margin: [1, 2, 3, 4]}", {1, 2, 396, 194}},
        {"{margin: [10, 20], pivot: top_left}", {10, 20, 380, 160}},
        {"{size: 50}", {175, 75, 50, 50}},
        {"{size: 50, position: [5, 10]}", {180, 65, 50, 50}},
        {"{anchor: top, height: 30, margin: 8}", {8, 8, 384, 30}},
        {"{anchor: bottom_right, size: [40, 20], margin: {right: 6}}", {354, 180, 40, 20}},
        {"{anchor: bottom_right, size: [40, 20], pivot: center}", {360, 180, 40, 20}},
        {"{region: [0.5, 0, 1, 0.25]}", {200, 150, 200, 50}},
        {"{region: [0, 0, 0.5, 1], anchor: right, size: [20, fill]}", {180, 0, 20, 200}},
    };
    for (const auto& [node, box] : cases) {
        // The doubled braces are fmt's way of writing one brace.
        EXPECT_EQ(BoxOf(Spawn(fmt::format("{{size: [400, 200], children: [{}]}}", node)).Child(0)), box)
            << node;
    }
}

// Of a node with several components of the kind that a field holds, a plain name gives the first.
TEST_F(TemplatesTest, AReferenceMayNameWhichComponentOfItsNodeItMeans) {
    const SceneObject& root = Spawn(R"(
        children:
          - {name: both, Star: , Ring: }
          - {name: first, Pointer: {target: both}}
          - {name: chosen, Pointer: {target: {node: both, type: Ring}}})");
    const SceneObject& both = *root.Find("both");
    EXPECT_EQ(root.Find("first")->RequireComponent<Pointer>().target.Get(), both.GetComponent<Star>());
    EXPECT_EQ(root.Find("chosen")->RequireComponent<Pointer>().target.Get(), both.GetComponent<Ring>());
}

TEST_F(TemplatesTest, AMistakeNamesItsFileAndLineAndLeavesNothingBehind) {
    // A node, and a part of the message that it must cause. The first case names its own template
    // by the address "faulty1", so it has to stay first.
    const std::pair<const char*, const char*> cases[] = {
        {"{use: faulty1}", "uses itself"},
        {"{Captoin: }", "there is no type of this name"},
        {"{Caption: {txt: a}}", "Caption has no field of this name (it has: text, points)"},
        {"{use: common/row, icno: a}", "icno"},
        {"{use: common/nothing}", "no template 'common/nothing'"},
        {"{use: common/row, override: {lable: {}}}", "no node 'lable'"},
        {"{use: common/row, caption: nowhere}", "no node 'nowhere'"},
        {"{Linker: {caption: .}}", "has no Caption"},
        {"{Caption: a, Linker: {caption: {node: ., type: Linker}}}", "has no Linker that is a Caption"},
        {"{Linker: {item: common/nothing}}", "no template"},
        {"{Linker: {tag: invalid}}", "bad tag"},
        {"{Caption: , Caption#2: , text: a}", "both"},
        {"{Caption: $missing}", "no parameter 'missing'"},
        {"{anchor: up}", "'up'"},
        {"{margin: [1, 2, 3]}", "1, 2 or 4"},
    };
    int count = 0;
    for (const auto& [node, message] : cases) {
        const std::string address = fmt::format("faulty{}", ++count);
        // The node stands on the second line of the text, which is the line that the message must
        // give.
        WriteTemplate(address, std::string("children:\n  - ") + node);
        // Loads twice, so that a failed first attempt cannot leave something behind that the
        // second one would return.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THAT([&] { Templates::Load(address); },
                        ThrowsMessage<AssetError>(AllOf(HasSubstr(address + ".yaml:2"), HasSubstr(message))));
        }
    }
    EXPECT_THAT(SceneTree::Current().Roots(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
