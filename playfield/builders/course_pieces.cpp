/*
 * Builds course pieces from the JSON entries of a pattern and registers each builder under its
 * type name. A builder places a child under the given root, takes sizes from the entry or else
 * from the course tuning, adds art and a collider, and then attaches the component that gives the
 * piece its behaviour. Plain solid boxes go through SolidBox, and the moving platforms reach it
 * through Mover, so they share one look and material. The rest makes the templates of the one-shot
 * effects and the pair of side walls, which do not come from pattern entries.
 */
#include "playfield/builders/course_pieces.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/stage/pattern_template.h"
#include "playfield/builders/piece_parts.h"
#include "playfield/pieces/animation_playback_speed.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/creeper.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/falling_object.h"
#include "playfield/pieces/goal_line.h"
#include "playfield/pieces/jumping_block.h"
#include "playfield/pieces/moving_obstacle.h"
#include "playfield/pieces/obstacle_move_forward_back.h"
#include "playfield/pieces/obstacle_move_horizontal.h"
#include "playfield/pieces/obstacle_rotate.h"
#include "playfield/pieces/wall.h"
#include "playfield/pools/pool_keys.h"
#include "services/tuning/tuning.h"

namespace moonhop {

namespace {
/// Read as each piece is built, so the tuning installed at start holds.
const Tuning::CoursePhysics& Course() { return Tuning::Current().course; }
using piece_parts::Flag;
using piece_parts::Number;
using Json = nlohmann::json;

// Each side falls back on its own: an entry with only "w": 3 and a fallback of {2, 1} gives {3,
// 1}.
engine::Vec2 Size(const Json& e, engine::Vec2 fallback) {
    return {Number(e, "w", fallback.x), Number(e, "h", fallback.y)};
}

/// A solid box of the given look: walls, blocks and the bodies of the movers.
engine::GameObject& SolidBox(engine::GameObject& root, const Json& e, const char* sprite, engine::Vec2 fallback,
                             engine::PhysicsMaterial material) {
    auto& piece = piece_parts::Place(root, e);
    // One size feeds both the art and the collider, so the piece is hit exactly where it is fitted
    // to be drawn.
    engine::Vec2 size = Size(e, fallback);
    piece_parts::AddSprite(piece, sprite, size);
    piece_parts::AddBox(piece, size, false, material);
    return piece;
}

// Hands back the finished platform so that the caller can attach the movement component. The entry
// can still override the tuned platform size through "w" and "h".
engine::GameObject& Mover(engine::GameObject& root, const Json& e) {
    return SolidBox(root, e, "mover_platform", Course().platformSize, Course().moverMaterial);
}

// Only the default width is shared with the side walls; the default height of 2 is set here.
void BuildWall(engine::GameObject& root, const Json& e) {
    SolidBox(root, e, "wall", {Course().sideWallSize.x, 2.0f}, Course().wallMaterial);
}

void BuildBlock(engine::GameObject& root, const Json& e) {
    SolidBox(root, e, "obstacle_block", Course().blockSize, Course().obstacleMaterial);
}

void BuildRound(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    // The art is fitted to the diameter while the collider takes the radius: a radius of 0.5 gives
    // a picture of 1 by 1.
    float r = Number(e, "radius", Course().roundRadius);
    piece_parts::AddSprite(piece, "obstacle_round", {2 * r, 2 * r});
    piece_parts::AddCircle(piece, r, false, Course().obstacleMaterial);
}

// A null `sprite` makes an unseen zone with only the collider and the Death component. The box is
// a trigger, so it reports contact without blocking movement.
void BuildDeathZone(engine::GameObject& root, const Json& e, const char* sprite, engine::Vec2 fallback) {
    auto& piece = piece_parts::Place(root, e);
    engine::Vec2 size = Size(e, fallback);
    if (sprite) piece_parts::AddSprite(piece, sprite, size);
    piece_parts::AddBox(piece, size, true);
    piece.AddComponent<Death>();
}

void BuildJumpingBlock(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    engine::Vec2 size = Size(e, Course().jumpingBlockSize);
    piece_parts::AddSprite(piece, "jumping_block", size);
    // A trigger rather than a solid box: the bounce has to come from the JumpingBlock component,
    // not from the physics contact.
    piece_parts::AddBox(piece, size, true);
    piece_parts::AddAnimator(piece, "jump");
    auto& point = engine::GameObject::Create("particlePoint", &piece);
    // Half the height above the centre is the top edge, so a block 0.6 high has its particle point
    // at y = 0.3. It follows "h" when the entry sets one.
    point.transform().SetLocalPosition({0, size.y * 0.5f, 0});
    auto& block = piece.AddComponent<JumpingBlock>();
    block.jumpingPower = Number(e, "power", Course().jumpingPower);
    block.particlePoint.Reset(&point);
}

void BuildCoin(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    // The radius comes from the tuning alone, so an entry cannot resize a coin; art, trigger and
    // culling distance all use the same value.
    piece_parts::AddSprite(piece, "coin", {2 * Course().coinRadius, 2 * Course().coinRadius});
    piece_parts::AddCircle(piece, Course().coinRadius, true);
    // The spin turns the coin's art alone: out of sight it need not be posed.
    piece_parts::AddAnimator(piece, "speed").CullOutOfSight(2 * Course().coinRadius);
    piece.AddComponent<Coin>();
}

void BuildGoalLine(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    engine::Vec2 size = Size(e, {2 * Course().halfWidth, Course().goalLineHeight});
    piece_parts::AddSprite(piece, "goal_line", size);
    piece_parts::AddBox(piece, size, true);
    auto& anim = piece_parts::AddAnimator(piece, "goal");
    // The spark is a separate child, so GoalLine can handle it apart from the line's own art. Both
    // it and the animator must exist before the references below are set.
    auto& effect = engine::GameObject::Create("lineEffect", &piece);
    piece_parts::AddSprite(effect, "effect_spark", {0.64f, 0.64f});
    auto& goal = piece.AddComponent<GoalLine>();
    goal.lineEffect.Reset(&effect);
    goal.lineAnim.Reset(&anim);
}

void BuildCreeper(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    engine::Vec2 size = Size(e, Course().creeperSize);
    piece_parts::AddSprite(piece, "creeper", size);
    piece_parts::AddBox(piece, size, true);
    piece_parts::AddAnimator(piece, "wave");
    piece.AddComponent<Creeper>();
    auto& speed = piece.AddComponent<AnimationPlaybackSpeed>();
    // The two limits are read separately, so an entry that sets only one of them keeps the default
    // of the other and must still leave the minimum at or below the maximum.
    speed.minSpeed = Number(e, "minSpeed", 0.8f);
    speed.maxSpeed = Number(e, "maxSpeed", 1.2f);
}

void BuildMovingObstacle(engine::GameObject& root, const Json& e) { Mover(root, e).AddComponent<MovingObstacle>(); }

void BuildForwardBack(engine::GameObject& root, const Json& e) {
    auto& shuttle = Mover(root, e).AddComponent<ObstacleMoveForwardBack>();
    shuttle.forwardEnd = Number(e, "forwardEnd", 4);
    shuttle.backwardEnd = Number(e, "backwardEnd", 4);
    // The component's own initial value serves as the fallback, so an entry without this key
    // leaves it unchanged. The two ends above instead get their defaults from this builder.
    shuttle.speed = Number(e, "speed", shuttle.speed);
    shuttle.isSmooth = Flag(e, "smooth", shuttle.isSmooth);
}

void BuildHorizontal(engine::GameObject& root, const Json& e) {
    auto& slider = Mover(root, e).AddComponent<ObstacleMoveHorizontal>();
    // The left end defaults to a negative value, unlike the two ends of the forward and back
    // mover, which are both positive by default.
    slider.leftEnd = Number(e, "leftEnd", -3);
    slider.rightEnd = Number(e, "rightEnd", 3);
    slider.speed = Number(e, "speed", slider.speed);
    slider.isLeft = Flag(e, "startLeft", slider.isLeft);
}

void BuildObstacleRotate(engine::GameObject& root, const Json& e) {
    Mover(root, e).AddComponent<ObstacleRotate>().speed = Number(e, "speed", 20);
}

// Takes the look, default size and material of a plain block instead of those of the moving
// platforms.
void BuildObjectRotate(engine::GameObject& root, const Json& e) {
    SolidBox(root, e, "obstacle_block", Course().blockSize, Course().obstacleMaterial).AddComponent<ObjectRotate>();
}

void BuildFallingObject(engine::GameObject& root, const Json& e) {
    auto& piece = piece_parts::Place(root, e);
    float r = Number(e, "radius", Course().rockRadius);
    piece_parts::AddSprite(piece, "falling_rock", {2 * r, 2 * r});
    // The rock is solid, not a trigger, and has the same material as the fixed round obstacle;
    // only the default radius and the component differ.
    piece_parts::AddCircle(piece, r, false, Course().obstacleMaterial);
    auto& faller = piece.AddComponent<FallingObject>();
    faller.rotatingSpeed = Number(e, "rotatingSpeed", faller.rotatingSpeed);
    faller.fallingSpeed = Number(e, "fallingSpeed", faller.fallingSpeed);
}

engine::Template EffectTemplate(const char* key, const char* spriteName, int count, float speed) {
    // Looked up once for all copies; a missing picture leaves the engine's soft dot.
    std::shared_ptr<engine::Sprite> sprite = piece_parts::LoadPieceSprite(spriteName);
    // The sprite is captured by value, so the template shares ownership of it and the picture
    // outlives this function for as long as copies may be built.
    return {key, [sprite, count, speed](engine::GameObject& root) {
                auto& particles = root.AddComponent<engine::ParticleSystem>();
                particles.duration = 0.3f;
                // With no steady rate, the burst below is the only source of particles, which
                // makes the effect a single puff.
                particles.rateOverTime = engine::MinMaxCurve::FromConstant(0);
                particles.bursts = {{0, count, 1, 0.1f}};
                particles.startLifetime = engine::MinMaxCurve::FromConstant(0.4f);
                // Together with the 0.4 lifetime this sets the reach: a speed of 4 carries a
                // particle about 1.6 units from its start, a speed of 1 about 0.4.
                particles.startSpeed = engine::MinMaxCurve::FromConstant(speed);
                particles.startSize = engine::MinMaxCurve::FromConstant(0.3f);
                particles.shape = engine::ParticleSystem::Shape::Circle;
                particles.sortingLayer = engine::SortingLayer::Effect;
                particles.sprite = sprite;
                root.AddComponent<ParticleEnd>();
            }};
}
}  // namespace

void RegisterCoursePieces() {
    PieceRegistry::Register("Wall", BuildWall);
    PieceRegistry::Register("Block", BuildBlock);
    PieceRegistry::Register("Round", BuildRound);
    // The lambda fits the four-argument BuildDeathZone to the registry's two-argument form. It
    // calls Course() when a spike is built, not when it is registered.
    PieceRegistry::Register(
        "Spike", [](engine::GameObject& r, const Json& e) { BuildDeathZone(r, e, "spike", Course().spikeSize); });
    PieceRegistry::Register(
        "Death", [](engine::GameObject& r, const Json& e) { BuildDeathZone(r, e, nullptr, Course().deathZoneSize); });
    PieceRegistry::Register("JumpingBlock", BuildJumpingBlock);
    PieceRegistry::Register("Coin", BuildCoin);
    PieceRegistry::Register("GoalLine", BuildGoalLine);
    PieceRegistry::Register("Creeper", BuildCreeper);
    PieceRegistry::Register("MovingObstacle", BuildMovingObstacle);
    PieceRegistry::Register("ObstacleMoveForwardBack", BuildForwardBack);
    PieceRegistry::Register("ObstacleMoveHorizontal", BuildHorizontal);
    PieceRegistry::Register("ObstacleRotate", BuildObstacleRotate);
    PieceRegistry::Register("ObjectRotate", BuildObjectRotate);
    PieceRegistry::Register("FallingObject", BuildFallingObject);
}

// The effects differ only in key, picture, particle count and speed. The coin and jewel entries
// have equal settings but keep separate keys, so they can be changed apart.
std::vector<engine::Template> CourseEffectTemplates() {
    return {EffectTemplate(pool_keys::EFFECT_BOUNCE, "effect_puff", 6, 2),
            EffectTemplate(pool_keys::FROG_FART_EFFECT, "effect_puff", 4, 1),
            EffectTemplate(pool_keys::JUMP_PARTICLE, "effect_spark", 10, 4),
            EffectTemplate(pool_keys::EFFECT_GETCOIN, "effect_spark", 8, 3),
            EffectTemplate(pool_keys::EFFECT_GETJEWEL, "effect_spark", 8, 3)};
}

engine::GameObject& CreateSideWalls(engine::GameObject* parent) {
    auto& walls = engine::GameObject::Create("Wall", parent);
    engine::GameObject* art[2] = {};
    for (float side : {-1.0f, 1.0f}) {
        auto& one = engine::GameObject::Create(side < 0 ? "left" : "right", &walls);
        piece_parts::AddSprite(one, "wall", Course().sideWallSize);
        // Both colliders sit on the shared `walls` object and only the art goes on the children.
        // The box offset must therefore match the child's local position below: an offset of 4
        // puts the left pair at x = -4 and the right pair at 4.
        piece_parts::AddBox(walls, Course().sideWallSize, false, Course().wallMaterial,
                            {side * Course().sideWallOffset, 0});
        one.transform().SetLocalPosition({side * Course().sideWallOffset, 0, 0});
        art[side < 0 ? 0 : 1] = &one;
    }
    // Added after the loop, when both colliders and both art children exist.
    auto& wall = walls.AddComponent<Wall>();
    wall.leftArt.Reset(art[0]);
    wall.rightArt.Reset(art[1]);
    return walls;
}

}  // namespace moonhop
