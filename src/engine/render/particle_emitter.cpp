/*
 * Throws out short-lived particles and paints each as a sprite or a plain strip. `Play` starts
 * over with a burst; each update then moves and ages the living, removes the expired and emits new
 * ones at the set rate until the duration ends. Positions are in the graphic's own space, so
 * living particles follow it when it moves. Sorting is kept on a canvas of the same object.
 */
#include "engine/render/particle_emitter.hpp"

#include <cmath>
#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/render/box_graphic.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(ParticleEmitter);

void ParticleEmitter::Describe(Fields<ParticleEmitter>& fields) {
    fields.Base<Graphic>();
    fields("sprite", &ParticleEmitter::sprite);
    fields("colors", &ParticleEmitter::colors);
    fields("playOnEnable", &ParticleEmitter::playOnEnable);
    fields("burst", &ParticleEmitter::burst);
    fields("rate", &ParticleEmitter::rate);
    fields("duration", &ParticleEmitter::duration);
    fields("lifetime", &ParticleEmitter::lifetime);
    fields("size", &ParticleEmitter::size);
    fields("speed", &ParticleEmitter::speed);
    fields("angle", &ParticleEmitter::angle);
    fields("spin", &ParticleEmitter::spin);
    fields("gravity", &ParticleEmitter::gravity);
    fields("drag", &ParticleEmitter::drag);
    fields("fade", &ParticleEmitter::fade);
}

void ParticleEmitter::SetSortingOrder(int order) {
    OwnCanvas().sortingOrder = order;
}

int ParticleEmitter::SortingOrder() const {
    const Canvas* canvas = Object().GetComponent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

void ParticleEmitter::SetSortingLayerName(std::string layerName) {
    OwnCanvas().sortingLayerName = std::move(layerName);
}

std::string ParticleEmitter::SortingLayerName() const {
    const Canvas* canvas = Object().GetComponent<Canvas>();
    return canvas ? canvas->sortingLayerName : "";
}

// Only the setters come here and add a canvas if there is none; the getters answer 0 or an empty
// name instead.
Canvas& ParticleEmitter::OwnCanvas() {
    Canvas& canvas = Object().GetOrAddComponent<Canvas>();
    canvas.overrideSorting = true;
    return canvas;
}

void ParticleEmitter::Play() {
    Clear();
    // Without a rate the burst is all there is.
    _emitting = rate > 0;
    _elapsed = 0;
    _due = 0;
    Emit(burst);
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::OnUpdate() {
    const float step = Time::DeltaTime();
    // Exponential slowing does not depend on the frame rate: two steps of 0.05 slow as much as one
    // of 0.1, to 0.82 with a drag of 2.
    const float slowing = std::exp(-drag * step);
    for (Particle& particle : _particles) {
        particle.velocity = (particle.velocity + gravity * step) * slowing;
        particle.position += particle.velocity * step;
        particle.rotation += particle.spin * step;
        particle.age += step;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!_emitting) return;
    // Fractions carry over: a rate of 30 at 60 frames a second adds 0.5 each time and emits one
    // particle every second frame.
    _due += rate * step;
    const int count = FloorToInt(_due);
    _due -= count;
    // Comes after the loop above, so new particles are first moved and aged in the next update.
    Emit(count);
    _elapsed += step;
    // A duration of zero or less goes on until it is stopped.
    if (duration > 0 && _elapsed >= duration) Stop();
}

void ParticleEmitter::Emit(int count) {
    const Rect area = Transform().LocalRect();
    for (int i = 0; i < count; ++i) {
        const Vector2 direction = DirectionOf(Within(angle));
        _particles.push_back({
            .position = area.PointAt({Within({0, 1}), Within({0, 1})}),
            .velocity = direction * Within(speed),
            .rotation = spin == Vector2::Zero ? 0 : Within({0, 360}),
            .spin = Within(spin),
            .size = Within(size),
            .lifetime = Within(lifetime),
            .color = colors.empty() ? Color::White : colors[_random() % colors.size()],
        });
    }
}

// The range runs from x to y, and equal ends give that very value.
float ParticleEmitter::Within(Vector2 range) {
    return LerpUnclamped(range.x, range.y, std::uniform_real_distribution<float>()(_random));
}

void ParticleEmitter::Paint(Painter& painter) {
    constexpr Vector2 PaperShape{1, 0.55f};
    for (const Particle& particle : _particles) {
        const float remaining = 1 - particle.age / particle.lifetime;
        Color shade = color * particle.color;
        // With a fade of 0.25 a particle keeps its full alpha until the last quarter of its life;
        // with 0.1 left it is down to 0.4.
        if (remaining < fade) shade.a *= remaining / fade;

        const Rect square = Rect::FromCenterSize({}, {particle.size, particle.size});
        // Places the square, which is centred on zero, so that the particle turns about its own
        // middle.
        painter.Move(Matrix2D::Trs(particle.position, particle.rotation, Vector2::One));
        if (sprite) {
            painter.DrawSprite(*sprite, FitInside(square, sprite->rect.Size()), shade);
        } else {
            painter.FillRect(FitInside(square, PaperShape), shade);
        }
    }
}

}  // namespace jigsaw::inline engine
