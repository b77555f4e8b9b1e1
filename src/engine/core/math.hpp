// Scalars, vectors, rectangles and the 2D transform. y points up; angles are degrees, counter-clockwise.
// Header-only, so that the asset generators can use it.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <type_traits>

namespace jigsaw::inline engine {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp this is defined for crossed bounds: `min` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Equal to about six significant digits.
inline bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::denorm_min() * 8);
}

inline float RoundHalfToEven(float value) {
    return std::nearbyint(value);
}
inline double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}
inline double RoundHalfToEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::abs(value) < 1e16 ? std::nearbyint(value * scale) / scale : value;
}

/// Drops the fraction. Saturates, and gives 0 for NaN, where a cast would be undefined.
constexpr int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return value != value ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}
inline int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

/// Wraps into 0..length, also from below zero.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}

/// The shortest turn between two angles, in -180..180.
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

/// One step of a critically damped spring that arrives in about `smoothTime` and never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float impulse = (velocity + omega * offset) * deltaTime;
    const float next = current - offset + (offset + impulse) * decay;
    velocity = (velocity - omega * impulse) * decay;
    if ((target > current) != (next > target)) return next;
    velocity = 0;
    return target;
}

/// `==` is exact; use Approximately for computed values. `*` and `/` of two vectors work per component.
struct Vector2 {
    float x = 0;
    float y = 0;

    static const Vector2 Zero, One, Up, Down, Left, Right;

    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? *this / length : Vector2{};
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(Vector2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vector2 operator/(Vector2 v) const { return {x / v.x, y / v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(Vector2 v) { return *this = *this * v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;
};

inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::Up{0, 1};
inline constexpr Vector2 Vector2::Down{0, -1};
inline constexpr Vector2 Vector2::Left{-1, 0};
inline constexpr Vector2 Vector2::Right{1, 0};

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
inline Vector2 Abs(Vector2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Less than 0.00001 apart.
constexpr bool Approximately(Vector2 a, Vector2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

/// Per component.
constexpr Vector2 Clamp(Vector2 v, Vector2 min, Vector2 max) {
    return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y)};
}

inline Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

inline Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const float distance = Distance(current, target);
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                          float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime)};
}

/// The unit vector at an angle from the x axis. Exact at quarter turns, so that turned grids stay aligned.
inline Vector2 DirectionOf(float degrees) {
    const float angle = Repeat(degrees, 360);
    if (angle == 0) return Vector2::Right;
    if (angle == 90) return Vector2::Up;
    if (angle == 180) return Vector2::Left;
    if (angle == 270) return Vector2::Down;
    return {std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)};
}

inline Vector2 Rotate(Vector2 v, float degrees) {
    const Vector2 turn = DirectionOf(degrees);
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

/// In -180..180.
inline float SignedAngle(Vector2 from, Vector2 to) {
    return std::atan2(Cross(from, to), Dot(from, to)) * RadiansToDegrees;
}

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr int& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr int operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator+(Vector2Int v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2Int operator-(Vector2Int v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2Int operator*(std::same_as<int> auto s) const { return {x * s, y * s}; }
    constexpr Vector2Int operator/(std::same_as<int> auto s) const { return {x / s, y / s}; }
    constexpr Vector2Int& operator+=(Vector2Int v) { return *this = *this + v; }
    constexpr Vector2Int& operator-=(Vector2Int v) { return *this = *this - v; }
    constexpr auto operator<=>(const Vector2Int&) const = default;
};

inline Vector2Int RoundToInt(Vector2 v) {
    return {RoundToInt(v.x), RoundToInt(v.y)};
}
inline Vector2Int FloorToInt(Vector2 v) {
    return {FloorToInt(v.x), FloorToInt(v.y)};
}
inline Vector2Int CeilToInt(Vector2 v) {
    return {CeilToInt(v.x), CeilToInt(v.y)};
}

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 Zero, One;

    static constexpr Vector3 From(Vector2 xy, float z = 0) { return {xy.x, xy.y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0};
inline constexpr Vector3 Vector3::One{1, 1, 1};

// Templates, so that a braced pair such as `Lerp({0, 0}, {1, 1}, t)` always means Vector2.
template <std::same_as<Vector3> V>
constexpr V LerpUnclamped(V from, V to, float t) {
    return from + (to - from) * t;
}

template <std::same_as<Vector3> V>
constexpr V Lerp(V from, V to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Sweeps the angle between the two along their great circle and blends their lengths linearly; `t` is not
/// clamped. Where one has no direction, the other's is kept; two opposite ones turn about an axis at right
/// angles to them, the one nearest to the screen.
inline Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    const float length = fromLength + (toLength - fromLength) * t;
    if (fromLength == 0 || toLength == 0) {
        const Vector3 direction = fromLength == 0 ? to / (toLength == 0 ? 1 : toLength) : from / fromLength;
        return direction * length;
    }
    const Vector3 start = from / fromLength;
    const Vector3 end = to / toLength;
    const float cosine = Clamp(Dot(start, end), -1.f, 1.f);
    const float angle = std::acos(cosine);
    if (angle < 1e-5f) return start * length;
    // The unit vector at right angles to the start, in the plane of the two, towards the end.
    Vector3 across = end - start * cosine;
    if (across.SqrMagnitude() < 1e-12f) {
        across = Cross(start, std::abs(start.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0});
        across = Cross(across, start);
    }
    across = across / across.Magnitude();
    return (start * std::cos(angle * t) + across * std::sin(angle * t)) * length;
}

/// A turn in space, by the images of its three axes. x points right, y up, z out of the screen.
struct Rotation3D {
    Vector3 xAxis{1, 0, 0};
    Vector3 yAxis{0, 1, 0};
    Vector3 zAxis{0, 0, 1};

    /// Degrees about each axis, turned about z first, then x, then y.
    static Rotation3D FromEuler(Vector3 degrees) {
        const float cx = std::cos(degrees.x * DegreesToRadians), sx = std::sin(degrees.x * DegreesToRadians);
        const float cy = std::cos(degrees.y * DegreesToRadians), sy = std::sin(degrees.y * DegreesToRadians);
        const float cz = std::cos(degrees.z * DegreesToRadians), sz = std::sin(degrees.z * DegreesToRadians);
        return {{cy * cz + sy * sx * sz, cx * sz, -sy * cz + cy * sx * sz},
                {-cy * sz + sy * sx * cz, cx * cz, sy * sz + cy * sx * cz},
                {sy * cx, -sx, cy * cx}};
    }

    /// The angles of `FromEuler`, each in 0..360.
    Vector3 ToEuler() const {
        const float sinX = Clamp(-zAxis.y, -1.f, 1.f);
        Vector3 degrees{std::asin(sinX), 0, 0};
        if (std::abs(sinX) < 0.9999f) {
            degrees.y = std::atan2(zAxis.x, zAxis.z);
            degrees.z = std::atan2(xAxis.y, yAxis.y);
        } else {
            // Looking along the screen, the turns about y and z are one: it is given to y.
            degrees.y = std::atan2(-xAxis.z, xAxis.x);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const float angle = degrees[axis] * RadiansToDegrees;
            degrees[axis] = angle < 0 ? angle + 360 : angle;
        }
        return degrees;
    }

    constexpr Vector3 Apply(Vector3 v) const { return xAxis * v.x + yAxis * v.y + zAxis * v.z; }
    /// `outer * inner` turns by the inner one first.
    constexpr Rotation3D operator*(const Rotation3D& inner) const {
        return {Apply(inner.xAxis), Apply(inner.yAxis), Apply(inner.zAxis)};
    }
    constexpr Rotation3D Inverse() const {
        return {{xAxis.x, yAxis.x, zAxis.x}, {xAxis.y, yAxis.y, zAxis.y}, {xAxis.z, yAxis.z, zAxis.z}};
    }
};

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }

    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

/// (x, y) is the lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromPositionSize(Vector2 min, Vector2 size) {
        return {min.x, min.y, size.x, size.y};
    }
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return FromPositionSize(min, max - min); }
    static constexpr Rect FromCenterSize(Vector2 center, Vector2 size) {
        return FromPositionSize(center - size / 2, size);
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// (0, 0) is the lower left corner and (1, 1) the upper right. Not clamped.
    constexpr Vector2 PointAt(Vector2 normalized) const { return Min() + Size() * normalized; }

    /// The left and lower edges are inside, the right and upper ones are not.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }

    /// Rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& r) const {
        return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax();
    }

    constexpr Rect Moved(Vector2 offset) const { return FromPositionSize(Min() + offset, Size()); }
    constexpr Rect Expanded(Vector2 margin) const { return FromMinMax(Min() - margin, Max() + margin); }
    constexpr bool operator==(const Rect&) const = default;
};

/// Empty, never negative in size, when the two are apart.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = Max(a.Min(), b.Min());
    return Rect::FromMinMax(min, Max(min, Min(a.Max(), b.Max())));
}

constexpr Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax(Min(a.Min(), b.Min()), Max(a.Max(), b.Max()));
}

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int XMax() const { return x + width; }
    constexpr int YMax() const { return y + height; }
    constexpr Vector2Int Min() const { return {x, y}; }
    constexpr Vector2Int Max() const { return {XMax(), YMax()}; }
    constexpr Vector2Int Size() const { return {width, height}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(Vector2Int p) const {
        return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
    }
    constexpr operator Rect() const { return Rect::FromPositionSize(Min(), Size()); }
    constexpr bool operator==(const RectInt&) const = default;
};

/// A 2D affine transform, held as the images of the two axes and of the origin. The identity by default.
struct Matrix2D {
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 origin;

    static constexpr Matrix2D Translation(Vector2 offset) { return {.origin = offset}; }
    static constexpr Matrix2D Scaling(Vector2 scale) { return {{scale.x, 0}, {0, scale.y}}; }
    static Matrix2D Rotation(float degrees) { return Trs({}, degrees, Vector2::One); }

    /// Scales, then turns, then moves.
    static Matrix2D Trs(Vector2 position, float degrees, Vector2 scale) {
        const Vector2 turn = degrees == 0 ? Vector2::Right : DirectionOf(degrees);
        return {turn * scale.x, Vector2{-turn.y, turn.x} * scale.y, position};
    }
    /// As above, with a turn in space (`Rotation3D::FromEuler`), seen flat from the front: a rectangle tipped
    /// about x or y looks narrower, and edge on it is a line.
    static Matrix2D Trs(Vector2 position, Vector3 degrees, Vector2 scale) {
        if (degrees.x == 0 && degrees.y == 0) return Trs(position, degrees.z, scale);
        const Rotation3D turn = Rotation3D::FromEuler(degrees);
        return {turn.xAxis.XY() * scale.x, turn.yAxis.XY() * scale.y, position};
    }

    constexpr Vector2 TransformVector(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vector2 TransformPoint(Vector2 p) const { return TransformVector(p) + origin; }

    /// The upright rectangle around the transformed one.
    Rect TransformBounds(const Rect& rect) const {
        return Rect::FromCenterSize(TransformPoint(rect.Center()),
                                    Abs(xAxis * rect.width) + Abs(yAxis * rect.height));
    }

    constexpr float Determinant() const { return Cross(xAxis, yAxis); }

    /// A collapsed transform (zero scale) has none: its "inverse" maps everything to the origin.
    constexpr Matrix2D Inverse() const {
        const float determinant = Determinant();
        if (determinant == 0) return Scaling({});
        Matrix2D inverse{Vector2{yAxis.y, -xAxis.y} / determinant, Vector2{-yAxis.x, xAxis.x} / determinant};
        inverse.origin = -inverse.TransformVector(origin);
        return inverse;
    }

    /// `parent * child` applies the child first.
    constexpr Matrix2D operator*(const Matrix2D& m) const {
        return {TransformVector(m.xAxis), TransformVector(m.yAxis), TransformPoint(m.origin)};
    }

    constexpr bool operator==(const Matrix2D&) const = default;
};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::Vector2Int> {
    std::size_t operator()(jigsaw::Vector2Int v) const noexcept {
        return std::uint64_t{static_cast<std::uint32_t>(v.x)} << 32 | static_cast<std::uint32_t>(v.y);
    }
};
