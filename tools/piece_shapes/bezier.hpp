#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace jigsaw::inline tools {

/// Where a point lies relative to a path.
struct CurveSideInfo {
    float SqrDistance = 0;
    /// Only the sign matters: positive to the right of the direction of travel.
    float Side = 0;

    std::string ToString() const;
};

/// An upright box that holds a curve.
struct CurveBounds {
    Vector2 min;
    Vector2 max;

    void Include(Vector2 point);
    float SqrDistance(Vector2 point) const;
};

class QuadraticBezierCurve {
public:
    QuadraticBezierCurve(Vector2 start, Vector2 control, Vector2 finish);

    Vector2 GetValue(float t) const;
    Vector2 GetDerivativeValueBezier(float t) const;

    /// Solved in closed form. The end point counts only where the distance has an extremum: in a path, the
    /// next curve starts there.
    float GetTForNearestPoint(Vector2 point) const;
    float GetSqrDistance(Vector2 point) const;
    float GetSide(Vector2 point) const;

    const CurveBounds& Bounds() const { return _bounds; }

    /// The root of a degree; real also for a negative value when the degree is odd.
    static double XRoot(double value, int degree);

private:
    Vector2 _start;
    Vector2 _control;
    Vector2 _finish;
    CurveBounds _bounds;
};

/// The side of the last point asked about.
struct CachePointSide {
    Vector2 Point;
    CurveSideInfo SideInfo;
};

/// A chain of curves. Any number of threads may ask where a point lies at once; `GetValue` is for one.
class QuadraticBezierPath {
public:
    explicit QuadraticBezierPath(Vector2 start);
    /// A copy starts with an empty cache.
    QuadraticBezierPath(const QuadraticBezierPath& other);
    QuadraticBezierPath(QuadraticBezierPath&& other) noexcept;
    QuadraticBezierPath& operator=(const QuadraticBezierPath& other);

    /// Continues smoothly towards a control point, up to halfway from the previous one.
    void Add(Vector2 point);
    /// Closes the path with a straight run to `point`.
    void AddEnd(Vector2 point);
    void AddCurve(Vector2 control, Vector2 point);

    /// The largest float for a path without curves.
    float GetSqrDistance(Vector2 point) const;
    /// None for a path without curves. A point within 1e-5 of the last one asked about gets its answer.
    std::optional<CurveSideInfo> GetSide(Vector2 point) const;

    /// `t` runs from 0 to 1 over the whole path, each curve taking an equal share. Throws std::out_of_range
    /// for a path without curves.
    Vector2 GetValue(float t) const;
    /// Samples the whole path so that neighbouring points differ by at most `epsilon` on each axis.
    void FillValues(float step, float epsilon, std::vector<Vector2>& points) const;

    const std::vector<QuadraticBezierCurve>& Curves() const { return _list; }
    const CurveBounds& Bounds() const { return _bounds; }

private:
    std::vector<QuadraticBezierCurve> _list;
    Vector2 _lastPoint;
    Vector2 _controlPoint;
    CurveBounds _bounds;
    // The queries for one pixel ask about one point again and again. Workers share the path, so the entry is
    // read and written under the lock: an answer is never paired with another worker's point.
    mutable std::mutex _cacheLock;
    mutable std::optional<CachePointSide> cache;
    /// The curve that `GetValue` used last, where the next call begins to look.
    mutable std::size_t _lastIndex = 0;
};

/// The side of a path that has curves, as every path of a grid has. Throws std::out_of_range for one without.
CurveSideInfo SideOf(const QuadraticBezierPath& path, Vector2 point);

}  // namespace jigsaw::inline tools
