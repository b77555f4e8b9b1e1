// The example of docs/scenes.md, as it stands there, and what its comments promise.
#include <gmock/gmock.h>

#include <set>

#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/time.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using SceneGuide = SceneTest;

class Blinker final : public Component {
public:
    static void Describe(Fields<Blinker>& fields) { fields("lamp", &Blinker::_lamp); }

private:
    void OnUpdate() override { _lamp->SetActive(Repeat(Time::Now(), 1) < 0.5f); }

    Handle<SceneObject> _lamp;
};
JIGSAW_TYPE(Blinker);  // in the .cpp; without it the component can be neither written in a file nor copied

TEST_F(SceneGuide, ACopyOfATemplateBlinksItsOwnLamp) {
    WriteTemplate("common/card", "{Blinker: {lamp: lamp}, children: [{name: lamp}]}");
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& card = Instantiate(Templates::Load("common/card"), &parent);
    const SceneObject& lamp = *card.Find("lamp");
    std::set<bool> seen;
    for (int frame = 0; frame < 60; ++frame) {
        Frames();
        seen.insert(lamp.ActiveSelf());
    }
    EXPECT_THAT(seen, testing::ElementsAre(false, true));
    EXPECT_TRUE(Templates::Load("common/card").Find("lamp")->ActiveSelf()) << "a template never wakes";
}

}  // namespace
}  // namespace jigsaw
