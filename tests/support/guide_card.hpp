// The card of docs/assets.md: a record that shows each way of describing and writing fields. Every test
// program has it, so that the guide's asset of it can be read wherever the guides' examples are.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw {

enum class Edges { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };

struct ConfigPanel {
    Vector2 size;
    Color color;
    Edges edges = Edges::None;

    static void Describe(Fields<ConfigPanel>& fields);
};

struct IBadge {
    virtual ~IBadge() = default;
    virtual int Order() const = 0;
};

struct BadgeNew final : IBadge {
    int days = 0;

    int Order() const override { return 2; }
    static void Describe(Fields<BadgeNew>& fields);
};

struct BadgeSale final : IBadge {
    int Order() const override { return 0; }
    static void Describe(Fields<BadgeSale>& fields);
};

struct BadgeTyped final : IBadge {
    std::string type;

    int Order() const override { return 1; }
    static void Describe(Fields<BadgeTyped>& fields);
};

struct ConfigCard : ConfigPanel {
    std::string title;
    std::optional<int> price;
    std::vector<std::shared_ptr<IBadge>> badges;

    static void Describe(Fields<ConfigCard>& fields);  // public; it may name private members

    std::shared_ptr<ConfigPanel> frame;
    std::vector<std::string> tags;
    std::string defaultValueText;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    void SortBadges() { std::ranges::sort(badges, {}, &IBadge::Order); }

    float _alpha = 1;
};

}  // namespace jigsaw
