#pragma once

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

/// A chain of curves. Queries change nothing, so any number of threads may ask at once.
class QuadraticBezierPath {
public:
    explicit QuadraticBezierPath(Vector2 start);

    /// Continues smoothly towards a control point, up to halfway from the previous one.
    void Add(Vector2 point);
    /// Closes the path with a straight run to `point`.
    void AddEnd(Vector2 point);
    void AddCurve(Vector2 control, Vector2 point);

    /// The largest float for a path without curves.
    float GetSqrDistance(Vector2 point) const;
    /// Throws std::out_of_range for a path without curves, as does GetValue.
    CurveSideInfo GetSide(Vector2 point) const;

    /// `t` runs from 0 to 1 over the whole path, each curve taking an equal share.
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
};

}  // namespace jigsaw::inline tools
