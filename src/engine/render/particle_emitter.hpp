#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/graphic.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {

class Canvas;

/// Throws sprites from anywhere in its rectangle, in its own space and in scaled time. Each pair of numbers
/// is a range from which every particle draws its own value.
class ParticleEmitter final : public Graphic {
public:
    ParticleEmitter() { SetRaycastTarget(false); }
    static void Describe(Fields<ParticleEmitter>& fields);

    /// Without one, particles are slips of paper.
    std::shared_ptr<Sprite> sprite;
    /// Each particle takes one of them, if there are any.
    std::vector<Color> colors;
    bool playOnEnable = false;
    /// Thrown at once by `Play`.
    int burst = 0;
    /// Thrown each second after that, for `duration` seconds, or until `Stop` when that is 0.
    float rate = 0;
    float duration = 0;

    Vector2 lifetime{1, 1};
    Vector2 size{24, 24};
    Vector2 speed{300, 600};
    Vector2 angle{0, 360};
    /// Degrees a second.
    Vector2 spin;
    Vector2 gravity;
    /// How fast the air slows them, per second.
    float drag = 0;
    /// The last share of its life over which a particle fades.
    float fade = 0.3f;

    /// Starts afresh.
    void Play();
    /// Those in the air live out their time.
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int Count() const { return static_cast<int>(_particles.size()); }

    /// Where it is drawn among the canvases, through a canvas of its own; until it is given one, it is drawn
    /// with the canvas that it lies in.
    void SetSortingOrder(int order);
    int SortingOrder() const;
    void SetSortingLayerName(std::string layerName);
    std::string SortingLayerName() const;

    void Paint(Painter& painter) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float rotation;
        float spin;
        float size;
        float lifetime;
        Color color;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Canvas& OwnCanvas();

    void Emit(int count);
    float Within(Vector2 range);

    std::vector<Particle> _particles;
    /// Its own, so that decoration leaves the game's random numbers as they would be without it.
    std::mt19937 _random;
    bool _emitting = false;
    float _elapsed = 0;
    float _due = 0;
};

}  // namespace jigsaw::inline engine
