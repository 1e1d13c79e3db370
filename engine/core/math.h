/*
 * Small value types and float helpers for 2D work: vectors, colours, rectangles, scalar functions
 * and an affine matrix, nearly all inline. Angles are passed in degrees and become radians only
 * for the trigonometric calls. Normalized, InverseLerp and Inverse return a fixed fallback where
 * they would otherwise divide by zero, so a caller that must notice such input has to test for it
 * first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float vx, float vy) : x(vx), y(vy) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, with no tolerance, so values reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec2 Normalized() const {
        float len = Length();
        // The threshold also turns very short vectors into zero, not just the exact zero vector.
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * RAD2DEG; }
    // t is not clamped: 1.5 goes half the distance past b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float vx, float vy, float vz = 0) : x(vx), y(vy), z(vz) {}
    // Not explicit, so a Vec2 converts to a Vec3 with z = 0 by itself; the way back needs XY().
    constexpr Vec3(Vec2 v, float vz = 0) : x(v.x), y(v.y), z(vz) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

/// Linear RGBA in 0..1, as colour tables and tweens use it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies channel by channel, alpha included, so white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// From "#RRGGBB" or "#RRGGBBAA"; anything else is opaque white.
    static Color FromHex(const char* hex);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {
// The upper bound is applied last, so it wins if the bounds are swapped: lo 5 and hi 2 give 2.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
/// 0 to 1 with a soft start and end: 3t² − 2t³ of t clamped to [0, 1].
inline float SmoothStep01(float t) {
    t = Clamp01(t);
    // For example, 0.25 gives 0.0625 x 2.5 = 0.15625, while 0.5 stays 0.5.
    return t * t * (3 - 2 * t);
}
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot: from 3 to 10 by 2 goes 5,
    // 7, 9, 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
/// Angle wrapped into (-180, 180].
inline float WrapAngle(float deg) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: -190
    // becomes 170, and -180 becomes 180.
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}
/// Nearest integer, halves to the even neighbour (banker's rounding).
inline int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace mathf

/// A 2D affine transform: [a c tx; b d ty].
struct Affine {
    // The defaults form the identity. (a, b) is where the x axis lands and (c, d) where the y axis
    // does.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine TRS(Vec2 pos, float rotDeg, Vec2 scale) {
        float r = rotDeg * DEG2RAD;
        // Most things are not turned: the cosine of a zero is 1 and its sine the zero itself
        // (sign and all), so the same matrix comes without the call.
        float cs = rotDeg == 0 ? 1.0f : std::cos(r), sn = rotDeg == 0 ? r : std::sin(r);
        // Scales first, then turns, then moves: with 90 degrees, scale (2, 1) and position (5, 0),
        // the point (1, 0) lands on about (5, 2).
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
    }
    // The right-hand transform acts first, so (m * o).Apply(p) corresponds to m.Apply(o.Apply(p));
    // swapping the operands changes the result.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as directions and offsets must turn and scale but not move.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A collapsed transform, such as one with a zero scale, has no inverse and yields the
        // identity.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
        // Undoes the move with the already inverted axes: for scale 2 and tx 6, r.a is 0.5 and
        // r.tx is -3, so 8 maps back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace engine
