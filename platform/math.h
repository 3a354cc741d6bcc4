// Small value types of the engine: vectors, rectangles and colours.
#pragma once

#include <cmath>

namespace kx {

struct Vector2 {
    float x = 0, y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vector4 a, Vector4 b) = default;
};

// A rotation. Euler angles are degrees applied z, then x, then y (the engine's convention).
struct Quaternion {
    // With w = 1 the default value is the identity rotation, not an all-zero quaternion.
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion identity() { return {}; }
    static Quaternion Euler(Vector3 degrees) {
        // For 90 degrees the half angle is pi/4, so Euler({90, 0, 0}) gives x and w of about
        // 0.7071.
        constexpr float k = 3.14159265358979f / 360.f;  // half angle in radians
        float cx = std::cos(degrees.x * k), sx = std::sin(degrees.x * k);
        float cy = std::cos(degrees.y * k), sy = std::sin(degrees.y * k);
        float cz = std::cos(degrees.z * k), sz = std::sin(degrees.z * k);
        Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        // The rightmost factor acts first, which gives z, x, y. eulerAngles unpacks exactly this
        // product, so the two must change together.
        return qy * qx * qz;
    }
    // Degrees in 0..360, the inverse of Euler.
    Vector3 eulerAngles() const {
        constexpr float deg = 180.f / 3.14159265358979f;
        float sinX = 2 * (w * x - y * z);
        float ex, ey, ez;
        // The threshold also keeps asin away from inputs that rounding has pushed past 1, where it
        // would return NaN.
        if (std::fabs(sinX) >= 0.99999f) {  // looking straight up or down: z folds into y
            ex = std::copysign(90.f, sinX);
            // Here y and z turn about the same line, so only their combination can be recovered:
            // Euler({90, 50, 20}) reads back as about (90, 30, 0), the same rotation.
            ey = 2 * std::atan2(y, w) * deg;
            ez = 0;
        } else {
            ex = std::asin(sinX) * deg;
            ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * deg;
            ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * deg;
        }
        // So -30 becomes 330, while -0.00005 becomes 0 instead of nearly 360.
        auto wrap = [](float a) { return a < -1e-4f ? a + 360.f : (a < 0 ? 0.f : a); };  // rounding noise stays 0
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // The conjugate equals the inverse only for unit quaternions, which is what Euler produces.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // The product a * b rotates by b first and then by a.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Expects a unit quaternion. A turn of 90 degrees about y takes (0, 0, 1) to (1, 0, 0): t is
    // (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product adds (0, 0, -1).
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), u the vector part
        Vector3 u{q.x, q.y, q.z};
        auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
        Vector3 t = cross(u, v) * 2.f;
        return v + t * q.w + cross(u, t);
    }
    // Compares components exactly, so q and its negation differ although they rotate alike.
    friend bool operator==(Quaternion a, Quaternion b) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges on both sides count as inside, so two rectangles that touch both contain a point on
    // their shared edge.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color& a, const Color& b) = default;
};

}  // namespace kx
