#pragma once

namespace moonhop::layout {

// Where the course sits in the world (units; 100 reference pixels = 1 unit). Patterns are
// stacked in slots of one height; the goal line takes the slot above the last pattern.
constexpr int SLOT_COUNT = 5;
constexpr float SLOT_HEIGHT = 50.0f;
constexpr float FIRST_SLOT_Y = 0.0f;
/// Half the visible height at the 1080x1920 reference (19.2 units tall). At a stage's start
/// the camera stands its view's half height up, so the bottom edge lies on the course's floor.
constexpr float CAMERA_HALF_HEIGHT = 9.6f;
constexpr float CAMERA_Z = -10.0f;
constexpr int EFFECT_CHANNELS = 8;

}  // namespace moonhop::layout
