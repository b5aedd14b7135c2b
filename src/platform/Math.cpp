/*
 * Inverts and builds 2D affine maps, and eases values towards a target from frame to frame. The
 * Vec2 SmoothDamp runs the float one on x and y separately, so maxSpeed limits each axis by
 * itself.
 */
#include "platform/Math.h"

#include <algorithm>
#include <numbers>

namespace Platform {

Affine Affine::Inverse() const {
    float det = Determinant();
    // A map that flattens the plane has no inverse; the all-zero result sends every point to the
    // origin instead of dividing by zero.
    if (det == 0) {
        return {0, 0, 0, 0, 0, 0};
    }
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Compose(Vec2 translation, float rotationDegrees, Vec2 scale) {
    float cs = 1, sn = 0;
    if (rotationDegrees != 0) {
        float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x): with smoothTime 0.5 and dt 0.25, omega is 4, x is 1 and decay is 1 /
    // 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Limits the distance the spring acts on; the default infinite maxSpeed leaves change as it
    // is.
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float clampedTarget = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never step past the target: that would be an overshoot.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed)};
}

} // namespace Platform
