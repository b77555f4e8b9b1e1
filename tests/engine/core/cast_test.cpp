/*
 * Checks casts from a type-erased object reference to the types its object is made of, and the
 * matching question asked of type ids alone. The small hierarchy mixes a plain base, a shared
 * virtual base and a private one, so that base pointers differ and some casts must fail.
 */
#include "engine/core/cast.hpp"

#include <gmock/gmock.h>

namespace jigsaw {
namespace {

struct IRoot {
    virtual ~IRoot() = default;
    int root = 1;
};
struct ILeft : virtual IRoot {};
struct IRight : virtual IRoot {};
struct Plain {
    int plain = 2;
};
struct Hidden {};
// Having several bases puts some of them at different addresses within the leaf, so a cast that
// merely reinterprets the pointer would be caught.
struct Leaf : Plain, ILeft, IRight, private Hidden {};

TEST(Cast, ReachesEveryPublicBaseFromAnyOther) {
    Leaf leaf;
    // The reference starts from one middle base, so reaching the plain base or the left one means
    // going through the whole object.
    const ObjectRef object = ObjectRef::Of<IRight>(&leaf);

    EXPECT_EQ(object.As<Leaf>(), &leaf);
    EXPECT_EQ(object.As<Plain>(), static_cast<Plain*>(&leaf));
    EXPECT_EQ(object.As<ILeft>(), static_cast<ILeft*>(&leaf));
    EXPECT_EQ(object.As<IRoot>(), static_cast<IRoot*>(&leaf));
    // Private inheritance counts as no relation, and the answer is null, not an error.
    EXPECT_EQ(object.As<Hidden>(), nullptr);
    EXPECT_EQ(object.As<int>(), nullptr);
    EXPECT_EQ(ObjectRef().As<Leaf>(), nullptr);
}

TEST(Cast, AssignabilityNeedsNoObject) {
    EXPECT_TRUE(IsAssignable(typeid(Leaf), typeid(IRoot)));
    EXPECT_TRUE(IsAssignable(typeid(int), typeid(int)));
    // The source type comes first and the target second; a base is not assignable to its derived
    // type.
    EXPECT_FALSE(IsAssignable(typeid(IRoot), typeid(Leaf)));
    EXPECT_FALSE(IsAssignable(typeid(ILeft), typeid(IRight)));
}

}  // namespace
}  // namespace jigsaw
