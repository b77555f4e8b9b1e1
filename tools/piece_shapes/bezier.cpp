/*
 * Tells how far a point is from a chain of quadratic curves and on which side of it, and samples
 * points along the chain. A query finds the nearest curve with the help of bounding boxes, solves
 * a cubic for the nearest parameter on it, and takes the distance or side from there. Side answers
 * go through a one-entry cache under a lock, while GetValue keeps an unlocked index of the curve
 * it used last.
 */
#include "piece_shapes/bezier.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "piece_shapes/nearest.hpp"

namespace jigsaw::inline tools {
namespace {

constexpr double Epsilon = 1e-6;

/// Up to three real roots; the places left over hold not-a-number.
using Roots = std::array<double, 3>;
constexpr double None = std::numeric_limits<double>::quiet_NaN();

Roots SolveQuadratic(double a, double b, double c) {
    // Without a square term the equation is linear. If b is zero too, the division gives an
    // infinity or not-a-number, which Offer passes over, as it does the not-a-number roots of a
    // negative discriminant.
    if (std::abs(a) < Epsilon) return {-c / b, None, None};
    const double discriminant = b * b - 4 * a * c;
    if (std::abs(discriminant) < Epsilon) return {-b / (2 * a), None, None};
    const double root = std::sqrt(discriminant);
    return {(-b + root) / (2 * a), (-b - root) / (2 * a), None};
}

Roots SolveCubic(double a, double b, double c, double d) {
    if (std::abs(a) < Epsilon) return SolveQuadratic(b, c, d);

    // Substituting t = x - b / (3a) removes the square term and leaves x^3 + px + q = 0; shift
    // turns x back into t.
    const double p = (3 * a * c - b * b) / (3 * a * a);
    const double q = (2 * b * b * b - 9 * a * b * c + 27 * a * a * d) / (27 * a * a * a);
    const double shift = b / (3 * a);
    const double discriminant = q * q / 4 + p * p * p / 27;
    // No tolerance here: with a discriminant that is barely positive, the angle below does not exist.
    if (discriminant > 0) {
        const double root = std::sqrt(discriminant);
        return {std::cbrt(-q / 2 + root) + std::cbrt(-q / 2 - root) - shift, None, None};
    }
    // From here on p is at most zero. At zero all three roots coincide, and m below would be zero
    // and spoil the division.
    if (p == 0) return {-shift, None, None};

    const double m = std::sqrt(-p / 3);
    // Rounding can carry the ratio just past 1, where the arc cosine does not exist, hence the
    // clamp. For 16t^3 - 4t = 0, p is -0.25 and q is 0, so m is about 0.2887, the angle is 30
    // degrees, and the roots are 0.5, 0 and -0.5.
    const double cosine = std::cos(std::acos(std::clamp(-q / (2 * m * m * m), -1.0, 1.0)) / 3);
    const double sine = std::sqrt(1 - cosine * cosine) * std::numbers::sqrt3;
    return {2 * m * cosine - shift, m * (sine - cosine) - shift, -m * (sine + cosine) - shift};
}

double PreciseDot(Vector2 a, Vector2 b) {
    // The product of two floats is exact in double, which matters where the terms nearly cancel.
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

// The distance to a curve's box is a lower bound for the distance to the curve, so a curve whose
// box is farther than the best one found cannot win and need not be solved.
Nearest<QuadraticBezierCurve> NearestCurve(const std::vector<QuadraticBezierCurve>& curves, Vector2 point) {
    return FindNearest(
        curves, [&](const QuadraticBezierCurve& curve) { return curve.Bounds().SqrDistance(point); },
        [&](const QuadraticBezierCurve& curve) { return curve.GetSqrDistance(point); });
}

}  // namespace

std::string CurveSideInfo::ToString() const {
    return fmt::format("SqrDistance={}, Side = {}", SqrDistance, Side);
}

void CurveBounds::Include(Vector2 point) {
    min = Min(min, point);
    max = Max(max, point);
}

float CurveBounds::SqrDistance(Vector2 point) const {
    return (point - Clamp(point, min, max)).SqrMagnitude();
}

QuadraticBezierCurve::QuadraticBezierCurve(Vector2 start, Vector2 control, Vector2 finish)
    : _start(start), _control(control), _finish(finish), _bounds{start, start} {
    // For t from 0 to 1 the curve stays inside the triangle of its three points, so their box
    // holds it, though not always tightly.
    _bounds.Include(control);
    _bounds.Include(finish);
}

Vector2 QuadraticBezierCurve::GetValue(float t) const {
    return _start + (_control - _start) * (2 * t * (1 - t)) + (_finish - _start) * (t * t);
}

Vector2 QuadraticBezierCurve::GetDerivativeValueBezier(float t) const {
    // Differences first: far from the origin, the tiny tangent at a straight start would drown in rounding.
    return (_control - _start) * (2 * (1 - t)) + (_finish - _control) * (2 * t);
}

namespace {

/// The best parameter so far in the search for the point of a curve nearest to `point`. It starts at the
/// curve's start; the end is a candidate only as a root.
struct SolveSelector {
    float bestT = 0;
    // Has to be seeded with the squared distance to the curve's start: from the default of 0, no
    // root could be nearer.
    float dist = 0;
    float current = 0;
    const QuadraticBezierCurve* curve = nullptr;
    Vector2 point;

    /// A root outside the curve, or one that is not strictly nearer, is passed over.
    void Offer(double root) {
        // Written as a negation so that not-a-number, which fails both comparisons, is passed over
        // too.
        if (!(root >= 0 && root <= 1)) return;
        current = static_cast<float>(root);
        if (const float sqrDistance = (point - curve->GetValue(current)).SqrMagnitude(); sqrDistance < dist) {
            dist = sqrDistance;
            bestT = current;
        }
    }
};

}  // namespace

float QuadraticBezierCurve::GetTForNearestPoint(Vector2 point) const {
    // With these, the curve minus the point is m + 2at + bt^2. Its dot product with a + bt, half
    // the derivative, is zero where the distance has an extremum, which gives the four
    // coefficients below. For a straight run from (0, 0) to (4, 0) with its control at the start,
    // the point (1, 3) gives 16t^3 - 4t = 0; the root 0.5 wins, and the curve is at (1, 0) there.
    const Vector2 a = _control - _start;
    const Vector2 b = _finish - _control - a;
    const Vector2 m = _start - point;

    SolveSelector selector{.dist = m.SqrMagnitude(), .curve = this, .point = point};
    for (const double root : SolveCubic(PreciseDot(b, b), 3 * PreciseDot(a, b),
                                        2 * PreciseDot(a, a) + PreciseDot(m, b), PreciseDot(m, a))) {
        selector.Offer(root);
    }
    return selector.bestT;
}

float QuadraticBezierCurve::GetSqrDistance(Vector2 point) const {
    return (point - GetValue(GetTForNearestPoint(point))).SqrMagnitude();
}

float QuadraticBezierCurve::GetSide(Vector2 point) const {
    // A straight curve has no tangent at its very start.
    const float t = GetTForNearestPoint(point) + 1e-4f;
    const Vector2 offset = point - GetValue(t);
    const Vector2 tangent = GetDerivativeValueBezier(t);
    return Cross(offset, tangent);
}

double QuadraticBezierCurve::XRoot(double value, int degree) {
    // A negative base with a fractional exponent gives not-a-number, so the sign is put back
    // afterwards: the third root of -8 is -2.
    const double root = std::pow(std::abs(value), 1.0 / degree);
    return value < 0 && degree % 2 != 0 ? -root : root;
}

QuadraticBezierPath::QuadraticBezierPath(Vector2 start)
    : _lastPoint(start), _controlPoint(start), _bounds{start, start} {}

// Written by hand because a mutex can be neither copied nor moved. The new path gets a lock of its
// own and a last index of 0.
QuadraticBezierPath::QuadraticBezierPath(const QuadraticBezierPath& other)
    : _list(other._list),
      _lastPoint(other._lastPoint),
      _controlPoint(other._controlPoint),
      _bounds(other._bounds) {}

QuadraticBezierPath::QuadraticBezierPath(QuadraticBezierPath&& other) noexcept
    : _list(std::move(other._list)),
      _lastPoint(other._lastPoint),
      _controlPoint(other._controlPoint),
      _bounds(other._bounds) {}

QuadraticBezierPath& QuadraticBezierPath::operator=(const QuadraticBezierPath& other) {
    if (this == &other) return *this;
    _list = other._list;
    _lastPoint = other._lastPoint;
    _controlPoint = other._controlPoint;
    _bounds = other._bounds;
    const std::scoped_lock lock(_cacheLock);
    // The cached side belongs to the old curves, and the old index may lie past the end of the new
    // list.
    cache.reset();
    _lastIndex = 0;
    return *this;
}

void QuadraticBezierPath::Add(Vector2 point) {
    // Uses the previous control point, so that is replaced only afterwards. From (0, 0), adding
    // (4, 0) and (4, 4) gives curves that end at (2, 0) and (4, 2). The joint (2, 0) lies midway
    // between the controls (0, 0) and (4, 0), so the direction carries over.
    AddCurve(_controlPoint, (_controlPoint + point) * 0.5f);
    _controlPoint = point;
}

void QuadraticBezierPath::AddEnd(Vector2 point) {
    Add(point);
    // Add stops halfway to the point. The rest is a curve whose control is its own start, which
    // makes it straight.
    _list.emplace_back(_lastPoint, _lastPoint, point);
    _bounds.Include(point);
}

void QuadraticBezierPath::AddCurve(Vector2 control, Vector2 point) {
    _list.emplace_back(_lastPoint, control, point);
    _bounds.Include(control);
    _bounds.Include(point);
    _lastPoint = point;
}

float QuadraticBezierPath::GetSqrDistance(Vector2 point) const {
    return NearestCurve(_list, point).sqrDistance;
}

std::optional<CurveSideInfo> QuadraticBezierPath::GetSide(Vector2 point) const {
    {
        const std::scoped_lock lock(_cacheLock);
        if (cache && (point - cache->Point).SqrMagnitude() < 1e-10f) return cache->SideInfo;
    }
    // Searched outside the lock, so that workers do not wait for each other's search; the one that
    // finishes last leaves its entry in the cache.
    const auto [curve, sqrDistance] = NearestCurve(_list, point);
    if (!curve) return std::nullopt;
    const CurveSideInfo side{sqrDistance, curve->GetSide(point)};
    const std::scoped_lock lock(_cacheLock);
    cache = CachePointSide{point, side};
    return side;
}

CurveSideInfo SideOf(const QuadraticBezierPath& path, Vector2 point) {
    const std::optional<CurveSideInfo> side = path.GetSide(point);
    if (!side) throw std::out_of_range("A path without curves has no sides");
    return *side;
}

Vector2 QuadraticBezierPath::GetValue(float t) const {
    // With 4 curves, t = 0.6 scales to 2.4, which is curve 2 at 0.4. The strict comparison in the
    // loop below leaves t = 1 at the end of the last curve, not one past it.
    const float scaled = Clamp01(t) * static_cast<float>(_list.size());
    std::size_t index = _lastIndex;
    // The search only moves forwards, so a value before the remembered curve starts again from the
    // first.
    if (scaled < static_cast<float>(index)) index = 0;
    while (scaled > static_cast<float>(index + 1)) ++index;
    _lastIndex = index;
    if (index >= _list.size()) {
        const std::string message = fmt::format("error {}", scaled);
        std::fprintf(stderr, "%s\n", message.c_str());
        throw std::out_of_range(message);
    }
    return _list[index].GetValue(scaled - static_cast<float>(index));
}

void QuadraticBezierPath::FillValues(float step, float epsilon, std::vector<Vector2>& points) const {
    points.assign(1, GetValue(0));
    const auto isNear = [&](Vector2 point) {
        const Vector2 gap = point - points.back();
        return std::abs(gap.x) <= epsilon && std::abs(gap.y) <= epsilon;
    };
    for (float t = 0; t < 1; t += step) {
        // Cut to what is left, so that the samples do not run past the end, then halved until the
        // next point is near enough. The step does not grow again: a tight bend leaves finer steps
        // for the rest of the path. The loop advances by this same step, which keeps t at the last
        // stored point.
        step = std::min(1 - t, step);
        while (!isNear(GetValue(t + step))) step /= 2;
        points.push_back(GetValue(t + step));
    }
}

}  // namespace jigsaw::inline tools
