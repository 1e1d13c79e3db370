/*
 * Checks pattern files and collects what is wrong with them as a list of problems. For each file
 * the header is compared with the file's name and folder, then each piece is built by its
 * registered builder and measured as outlines and boxes in pattern space. The later checks work on
 * those measurements alone: limits of the course, coins inside obstacles, narrow gaps and blocked
 * restart points. A current engine, registered pieces and an installed tuning are needed before a
 * check starts. The header step goes first because it sets the pool and height the later ones use.
 */
#include "tools/pattern_check/pattern_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/course/course_builder.h"
#include "game/stage/pattern_template.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/falling_object.h"
#include "playfield/pieces/jumping_block.h"
#include "playfield/pieces/moving_obstacle.h"
#include "playfield/pieces/obstacle_move_forward_back.h"
#include "playfield/pieces/obstacle_move_horizontal.h"
#include "playfield/pieces/obstacle_rotate.h"
#include "services/tuning/tuning.h"
#include "vocabulary/enum_names.h"

namespace moonhop::pattern_check {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::Vec2;

namespace {

float CourseHalfWidth() { return Tuning::Current().course.halfWidth; }

// Rounding in the documents (0.1 steps, rotated boxes) should not count as a fault.
constexpr float SLACK = 0.01f;
// A revived frog appears at x = 0 somewhere in the lowest two units of its slot.
constexpr float RESTART_RISE = 2.0f;
// Still solids this close to each other or to a side wall, without touching, leave a pocket
// the frog (0.7 across) slips into and stays wedged in, or only just squeezes through.
constexpr float WEDGE_GAP = 1.2f;

// An axis-aligned box that starts inside out, so the first point added sets all four sides. Until
// then minX exceeds maxX, which is what Empty tests.
struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(Vec2 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    void Merge(const Box& o) {
        // Without the guard an empty box would add its corners at plus and minus 1e9 and stretch
        // this one over everything.
        if (!o.Empty()) Add(Vec2{o.minX, o.minY}), Add(Vec2{o.maxX, o.maxY});
    }
    bool Empty() const { return minX > maxX; }
    bool Overlaps(const Box& o) const {
        // Boxes have to overlap by more than SLACK on both axes. Spans 0..1 and 0.995..2 share
        // just 0.005 and count as apart.
        return minX < o.maxX - SLACK && o.minX < maxX - SLACK && minY < o.maxY - SLACK && o.minY < maxY - SLACK;
    }
    Box Moved(Vec2 d) const { return {minX + d.x, minY + d.y, maxX + d.x, maxY + d.y}; }
};

/// A collider outline in pattern space: a circle or a convex polygon.
struct Outline {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;
};

/// What the checks need to know of one built piece.
struct Measured {
    // The place in the document's "pieces" list, not in the measured vector, which leaves out
    // pieces that could not be measured.
    int index = 0;
    std::string type;
    std::vector<Outline> solids, triggers;
    Box rest;   // every collider at rest
    // Contains rest, and equals it for a piece whose motion is not modelled in Measure.
    Box swept;  // everywhere a moving piece's colliders go
    bool coin = false, deadly = false, springy = false, falls = false, crossesScreen = false;
    bool moves = false;
};

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// An empty list gives an empty box, which callers have to test for before using its sides.
Box BoundsOf(const std::vector<Outline>& outlines) {
    Box box;
    for (const auto& o : outlines) {
        if (o.circle) {
            box.Add(Vec2{o.center.x - o.radius, o.center.y - o.radius});
            box.Add(Vec2{o.center.x + o.radius, o.center.y + o.radius});
        } else {
            for (Vec2 p : o.points) box.Add(p);
        }
    }
    return box;
}

// Projects p on the segment and clamps to its ends. For p = (5, 4), a = (0, 0) and b = (2, 0), t
// is 10 / 4 = 2.5, clamped to 1, and the distance from (2, 0) is 5. A segment of zero length is
// treated as the point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

// A point inside lies on the same side of each edge, so mixed signs mean outside. This holds for
// either winding, which matters because mirroring reverses it. A point exactly on an edge counts
// as negative, so its result depends on the winding; callers also measure the distance to the
// edges, which is 0 there.
bool InsideConvex(Vec2 p, const std::vector<Vec2>& poly) {
    bool pos = false, neg = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        (cross > 0 ? pos : neg) = true;
    }
    return !(pos && neg);
}

/// The clear space between two outlines; 0 when they touch or overlap.
float Clearance(const Outline& a, const Outline& b) {
    // Centres 3 apart with radii 1 and 0.5 leave 1.5; a negative result is raised to 0.
    if (a.circle && b.circle)
        return std::max(0.0f, std::hypot(a.center.x - b.center.x, a.center.y - b.center.y) - a.radius - b.radius);
    if (a.circle || b.circle) {
        const Outline& disc = a.circle ? a : b;
        const Outline& poly = a.circle ? b : a;
        // Needed because the edge distances below are positive for a centre deep inside the
        // polygon and could read as a gap.
        if (poly.points.size() >= 3 && InsideConvex(disc.center, poly.points)) return 0;
        float nearest = 1e9f;
        for (size_t i = 0; i < poly.points.size(); ++i) {
            // The modulo joins the last corner to the first, closing the outline.
            nearest = std::min(
                nearest, DistanceToSegment(disc.center, poly.points[i], poly.points[(i + 1) % poly.points.size()]));
        }
        return std::max(0.0f, nearest - disc.radius);
    }
    // Two convex outlines apart are nearest at a corner of one against an edge of the other.
    float nearest = 1e9f;
    // Both directions are measured, because the nearest corner may belong to either outline.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass == 0 ? a.points : b.points;
        const auto& to = pass == 0 ? b.points : a.points;
        for (Vec2 p : from) {
            if (to.size() >= 3 && InsideConvex(p, to)) return 0;
            for (size_t i = 0; i < to.size(); ++i)
                nearest = std::min(nearest, DistanceToSegment(p, to[i], to[(i + 1) % to.size()]));
        }
    }
    return nearest;
}

/// The clear space between an outline and the nearer side wall.
float ClearanceToSide(const Outline& o) {
    // Uses the distance from the middle, so left and right, and a mirrored pattern, give the same
    // answer. With a half width of 5, a circle of radius 0.5 at x = -3 leaves 1.5. The result is
    // negative for an outline that reaches past the edge.
    if (o.circle) return CourseHalfWidth() - std::fabs(o.center.x) - o.radius;
    float widest = 0;
    for (Vec2 p : o.points) widest = std::max(widest, std::fabs(p.x));
    return CourseHalfWidth() - widest;
}

bool CircleTouches(Vec2 c, float r, const Outline& o) {
    // The contact has to be deeper than SLACK, so a coin that just rests against a piece is not
    // reported.
    if (o.circle) return std::hypot(c.x - o.center.x, c.y - o.center.y) < r + o.radius - SLACK;
    if (o.points.size() >= 3 && InsideConvex(c, o.points)) return true;
    for (size_t i = 0; i < o.points.size(); ++i) {
        if (DistanceToSegment(c, o.points[i], o.points[(i + 1) % o.points.size()]) < r - SLACK) return true;
    }
    return false;
}

/// The colliders of a piece as built by the play field's own builder, in pattern space.
void Measure(const PieceBuilder& build, const Json& entry, Measured& m) {
    // The probe has no parent and is not moved here, so its world coordinates serve as pattern
    // coordinates.
    auto& probe = engine::GameObject::Create("probe");
    build(probe, entry);
    std::vector<engine::Collider*> colliders;
    probe.GetComponentsInChildren(colliders, true);
    for (auto* collider : colliders) {
        std::vector<engine::ColliderShape> shapes;
        collider->AppendShapes(shapes);
        engine::Affine toPattern = collider->Object().transform().LocalToWorld();
        for (const auto& shape : shapes) {
            Outline o;
            o.circle = shape.kind == engine::ColliderShape::Kind::Circle;
            o.center = toPattern.Apply(shape.center);
            // The radius goes through as a vector, which takes scale and rotation but no offset.
            // Taking the length afterwards removes the direction, so a mirrored piece still gets a
            // positive radius. The x axis alone supplies the scale.
            Vec2 scaled = toPattern.ApplyVector({shape.radius, 0});
            o.radius = std::hypot(scaled.x, scaled.y);
            for (Vec2 p : shape.points) o.points.push_back(toPattern.Apply(p));
            (collider->IsTrigger() ? m.triggers : m.solids).push_back(std::move(o));
        }
    }
    m.coin = probe.GetComponentInChildren<Coin>(true) != nullptr;
    m.deadly = probe.GetComponentInChildren<Death>(true) != nullptr;
    m.springy = probe.GetComponentInChildren<JumpingBlock>(true) != nullptr;
    m.falls = probe.GetComponentInChildren<FallingObject>(true) != nullptr;
    m.crossesScreen = probe.GetComponentInChildren<MovingObstacle>(true) != nullptr;
    // Wider than the motions modelled below: ObjectRotate counts as moving for the gap check,
    // though its swept box stays at rest.
    m.moves = m.falls || m.crossesScreen || probe.GetComponentInChildren<ObstacleMoveHorizontal>(true) ||
              probe.GetComponentInChildren<ObstacleMoveForwardBack>(true) ||
              probe.GetComponentInChildren<ObstacleRotate>(true) || probe.GetComponentInChildren<ObjectRotate>(true);
    m.rest = BoundsOf(m.solids);
    // Triggers belong to the box as well, so a piece without solids, such as a coin, is still held
    // to the course's limits.
    m.rest.Merge(BoundsOf(m.triggers));
    m.swept = m.rest;
    if (auto* slider = probe.GetComponentInChildren<ObstacleMoveHorizontal>(true)) {
        // The ends are world x, so the slider covers them wherever the pattern sits.
        float half = (m.rest.maxX - m.rest.minX) * 0.5f;
        // The ends are where the piece's middle goes, so half its width sticks out further: a left
        // end of -2 and a half width of 0.5 reach x = -2.5. The height range stays that of the
        // piece at rest.
        m.swept.Add(Vec2{slider->leftEnd - half, m.rest.minY});
        m.swept.Add(Vec2{slider->rightEnd + half, m.rest.maxY});
    }
    if (auto* shuttle = probe.GetComponentInChildren<ObstacleMoveForwardBack>(true)) {
        // It turns two units before each end.
        Vec2 up = shuttle->Object().transform().Up();
        // An end of 5 gives 3 units of travel, and an end of 2 or less gives none. Because the
        // motion is straight, a box holding both extremes also holds the positions in between.
        float ahead = std::max(0.0f, shuttle->forwardEnd - 2), behind = std::max(0.0f, shuttle->backwardEnd - 2);
        m.swept.Merge(m.rest.Moved({up.x * ahead, up.y * ahead}));
        m.swept.Merge(m.rest.Moved({-up.x * behind, -up.y * behind}));
    }
    if (auto* spinner = probe.GetComponentInChildren<ObstacleRotate>(true)) {
        // The farthest solid corner from the pivot sets the radius of a circle those corners
        // cannot leave. The square around that circle covers them at any angle.
        Vec2 c = spinner->Object().transform().TransformPoint({0, 0});
        float reach = 0;
        for (const auto& o : m.solids) {
            for (Vec2 p : o.points) reach = std::max(reach, std::hypot(p.x - c.x, p.y - c.y));
        }
        m.swept.Add(Vec2{c.x - reach, c.y - reach});
        m.swept.Add(Vec2{c.x + reach, c.y + reach});
    }
    // Comes last because slider, shuttle and spinner point into the probe. What m keeps are copied
    // outlines and numbers, so it outlives the probe.
    engine::Engine::Current().DestroyImmediately(&probe);
}

// Both the folder lookup and the list of names in the error message go by this table, so a pool
// missing here is refused as no pool.
constexpr PatternType POOLS[] = {PatternType::EASY, PatternType::NORMAL, PatternType::HARD, PatternType::FEVER,
                                 PatternType::START};

/// The pool a pattern file belongs to: the one whose archive its folder is named after.
std::optional<PatternType> PoolOf(const fs::path& file) {
    // The immediate parent folder decides, so a path without one matches no pool unless an archive
    // name is empty.
    std::string folder = file.parent_path().filename().string();
    for (PatternType pool : POOLS) {
        if (folder == PatternArchiveName(pool)) return pool;
    }
    return std::nullopt;
}

std::string PoolFolderNames() {
    std::string names;
    for (PatternType pool : POOLS) names += (names.empty() ? "" : ", ") + std::string(PatternArchiveName(pool));
    return names;
}

// Checks a single file and holds its state. Problems pile up over the steps and are not cleared by
// Run, so each file takes a fresh object.
class FileCheck {
public:
    explicit FileCheck(const fs::path& file) : path(file), name(file.string()) {}

    std::vector<Problem> Run() {
        Json doc;
        // A file that is not a JSON object ends the run here, since the steps below look up keys
        // in it.
        if (!Parse(doc)) return problems;
        // A faulty header is reported but does not stop the piece checks, so one run shows both
        // kinds of problem.
        CheckHeader(doc);
        if (!doc.contains("pieces") || !doc["pieces"].is_array()) {
            // The index -1 marks a problem of the whole file; Text then leaves out the piece part.
            Report(-1, "", "needs a \"pieces\" list");
            return problems;
        }
        const Json& pieces = doc["pieces"];
        std::vector<Measured> measured;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // A piece that cannot be measured has already been reported and drops out, so the
            // checks between pieces run on the remaining ones.
            if (auto m = MeasurePiece(static_cast<int>(i), pieces[i])) measured.push_back(std::move(*m));
        }
        for (const auto& m : measured) CheckPlace(m);
        CheckCoins(measured);
        CheckWedges(measured);
        CheckRestartPoints(measured);
        return problems;
    }

private:
    void Report(int piece, std::string type, std::string what) {
        problems.push_back({name, piece, std::move(type), std::move(what)});
    }

    bool Parse(Json& doc) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Report(-1, "", "cannot be read");
            return false;
        }
        // With exceptions off, malformed text comes back as a discarded value, which the next line
        // turns into a problem.
        doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            Report(-1, "", "is not a JSON object");
            return false;
        }
        return true;
    }

    void CheckHeader(const Json& doc) {
        // When no pool matches, pool stays empty and the name and number checks are skipped, as
        // there is nothing to compare with. CheckPlace then leaves out the height limits too.
        pool = PoolOf(path);
        if (!pool) {
            Report(-1, "", "lies in a folder that is no pool (" + PoolFolderNames() + ")");
            return;
        }
        height = *pool == PatternType::START ? START_PATTERN_HEIGHT : PATTERN_HEIGHT;
        const std::string folder(PatternArchiveName(*pool));
        const std::string poolName(ToString(*pool));
        std::string stem = path.stem().string();
        std::string prefix = std::string(CourseBuilder::PATTERN_BASE_NAMES[static_cast<int>(*pool)]) + "_";
        // A search limited to position 0 acts as a starts-with test. With a prefix of "P_", "P_12"
        // gives "12", while "XP_12" gives an empty string and so counts as not numbered.
        std::string digits = stem.rfind(prefix, 0) == 0 ? stem.substr(prefix.size()) : "";
        // At most five digits are accepted, which keeps std::stoll below from overflowing. Leading
        // zeros pass: "007" matches the number 7.
        bool numbered = !digits.empty() && digits.size() < 6 &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!numbered) Report(-1, "", "file name should be " + prefix + "<number>.json in the " + folder + " folder");
        if (!doc.contains("name") || !doc["name"].is_string()) {
            Report(-1, "", "needs \"name\"");
        } else if (doc["name"].get<std::string>() != stem) {
            Report(-1, "", "\"name\" is \"" + doc["name"].get<std::string>() + "\" but the file is " + stem);
        }
        if (!doc.contains("pool") || !doc["pool"].is_string()) {
            Report(-1, "", "needs \"pool\"");
        } else if (doc["pool"].get<std::string>() != poolName) {
            Report(-1, "", "\"pool\" is \"" + doc["pool"].get<std::string>() + "\" but the folder holds " + poolName);
        }
        if (!doc.contains("number") || !doc["number"].is_number_integer()) {
            Report(-1, "", "needs a whole \"number\"");
        } else if (numbered && doc["number"].get<long long>() != std::stoll(digits)) {
            Report(-1, "",
                   "\"number\" is " + std::to_string(doc["number"].get<long long>()) + " but the file is " + stem);
        }
    }

    // Reports what is wrong and returns nothing for an entry that cannot be built. The type and
    // position are tested before the builder sees the entry.
    std::optional<Measured> MeasurePiece(int index, const Json& entry) {
        if (!entry.is_object()) {
            Report(index, "", "is not an object");
            return std::nullopt;
        }
        if (!entry.contains("type") || !entry["type"].is_string()) {
            Report(index, "", "has no \"type\"");
            return std::nullopt;
        }
        std::string type = entry["type"];
        const PieceBuilder* build = PieceRegistry::Find(type);
        if (!build) {
            Report(index, type, "unknown piece type");
            return std::nullopt;
        }
        // A flag instead of an immediate return, so a piece lacking both x and y gets both
        // messages.
        bool placed = true;
        for (const char* axis : {"x", "y"}) {
            if (!entry.contains(axis) || !entry[axis].is_number()) {
                Report(index, type, std::string("needs a number \"") + axis + "\"");
                placed = false;
            }
        }
        if (!placed) return std::nullopt;
        Measured m;
        m.index = index;
        m.type = type;
        Measure(*build, entry, m);
        return m;
    }

    // A piece without colliders has no extent to judge and passes.
    void CheckPlace(const Measured& m) {
        if (m.rest.Empty()) return;
        // A screen-wide slider turns at the screen's edges by itself; everything else must stay
        // between the side walls wherever its motion takes it, mirrored or not.
        const Box& reach = m.crossesScreen ? m.rest : m.swept;
        // The course is symmetric about x = 0, so the larger reach on either side decides for the
        // plain and the mirrored pattern alike. A box from -4.2 to 3 gives 4.2, and the message
        // names -4.2.
        float widest = std::max(-reach.minX, reach.maxX);
        if (widest > CourseHalfWidth() + SLACK) {
            Report(m.index, m.type,
                   "reaches x = " + Num(reach.minX < -reach.maxX ? reach.minX : reach.maxX) +
                       ", beyond the course's edge at +-" + Num(CourseHalfWidth()));
        }
        // Skipped without a pool, because height then still holds its default and may not suit the
        // file.
        if (pool && (reach.minY < -SLACK || reach.maxY > height + SLACK)) {
            Report(m.index, m.type,
                   "reaches y = " + Num(reach.minY < -SLACK ? reach.minY : reach.maxY) +
                       ", outside the pattern's height 0.." + Num(height));
        }
    }

    // Compares each coin with the pieces that can block or harm the frog; other coins are passed
    // over.
    void CheckCoins(const std::vector<Measured>& pieces) {
        for (const auto& coin : pieces) {
            if (!coin.coin || coin.triggers.empty()) continue;
            // The first trigger outline stands for the coin, by its centre and radius.
            const Outline& disc = coin.triggers.front();
            for (const auto& other : pieces) {
                if (&other == &coin || other.coin) continue;
                bool blocking = !other.solids.empty() || other.springy || other.deadly;
                if (!blocking) continue;
                // Solids take precedence. Triggers stand in for a springy or deadly piece that has
                // no solids.
                const auto& outlines = other.solids.empty() ? other.triggers : other.solids;
                for (const auto& o : outlines) {
                    if (CircleTouches(disc.center, disc.radius, o)) {
                        Report(coin.index, coin.type,
                               "inside piece " + std::to_string(other.index) + " (" + other.type + ")");
                        // One message for each coin and piece is enough, however many outlines
                        // touch; the outer loop goes on to the next piece.
                        break;
                    }
                }
            }
        }
    }

    /// Only still pieces: a mover sweeps its pockets open again.
    void CheckWedges(const std::vector<Measured>& pieces) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Measured& m = pieces[i];
            if (m.moves) continue;
            for (const auto& o : m.solids) {
                float side = ClearanceToSide(o);
                // Both ends of the range are left out on purpose: contact closes the pocket, and a
                // full 1.2 is wide enough. A gap of 0.5 is reported, while 0 and 1.2 pass.
                if (side > SLACK && side < WEDGE_GAP - SLACK) {
                    Report(m.index, m.type,
                           "leaves a gap of " + Num(side) + " to the side wall, narrower than " + Num(WEDGE_GAP) +
                               ": the frog wedges there");
                    // A piece gets at most one message about the side wall, from its first outline
                    // that falls in the range.
                    break;
                }
            }
            // Starting after i judges each pair once; the piece listed later carries the message
            // and names the earlier one.
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Measured& other = pieces[j];
                if (other.moves) continue;
                float gap = Narrowest(m, other);
                if (gap > SLACK && gap < WEDGE_GAP - SLACK) {
                    Report(other.index, other.type,
                           "leaves a gap of " + Num(gap) + " to piece " + std::to_string(m.index) + " (" + m.type +
                               "), narrower than " + Num(WEDGE_GAP) + ": the frog wedges there");
                }
            }
        }
    }

    // The smallest gap over all pairs of solids. If either piece has none the result stays 1e9,
    // which lies outside the reported range, so trigger-only pieces cause no message.
    static float Narrowest(const Measured& a, const Measured& b) {
        float gap = 1e9f;
        for (const auto& oa : a.solids) {
            for (const auto& ob : b.solids) gap = std::min(gap, Clearance(oa, ob));
        }
        return gap;
    }

    void CheckRestartPoints(const std::vector<Measured>& pieces) {
        std::vector<float> heights{0.0f};
        // Start patterns have a second restart height. An empty pool compares unequal, so a file
        // in an unknown folder is tested at 0 alone.
        if (pool == PatternType::START) heights.push_back(CourseBuilder::TUTORIAL_RESTART_Y);
        const float frogRadius = Tuning::Current().frog.colliderRadius;
        for (float y : heights) {
            // Covers the frog's body over the whole rise. With a radius of 0.35 and y = 0 it spans
            // x from -0.35 to 0.35 and y from -0.35 to 2.35, and the next line cuts the bottom to
            // 0, the slot's floor.
            Box frog{-frogRadius, y - frogRadius, frogRadius, y + RESTART_RISE + frogRadius};
            frog.minY = std::max(frog.minY, 0.0f);
            for (const auto& m : pieces) {
                if (m.coin || m.rest.Empty()) continue;
                if (m.solids.empty() && !m.springy && !m.deadly) continue;  // creepers and the like
                // A screen-crossing piece passes x = 0 at some time wherever it starts, so it is
                // given the full course width at its own height.
                Box reach =
                    m.crossesScreen ? Box{-CourseHalfWidth(), m.rest.minY, CourseHalfWidth(), m.rest.maxY} : m.swept;
                // A rock keeps falling through everything under it.
                if (m.falls) reach.minY = -1e9f;
                // Tested as boxes, so a slanted piece can be reported when the empty corner of its
                // box covers the restart area.
                if (reach.Overlaps(frog)) {
                    Report(m.index, m.type, "blocks the restart point (0, " + Num(y) + ")");
                }
            }
        }
    }

    fs::path path;
    std::string name;
    std::optional<PatternType> pool;
    // Replaced by CheckHeader once the pool is known.
    float height = PATTERN_HEIGHT;
    std::vector<Problem> problems;
};
}  // namespace

// Gives "file: piece 3 (Type): problem". The type is left out when it is empty, and the piece part
// when the index is negative.
std::string Problem::Text() const {
    std::string text = file + ": ";
    if (piece >= 0) text += "piece " + std::to_string(piece) + (type.empty() ? "" : " (" + type + ")") + ": ";
    return text + what;
}

std::vector<Problem> CheckPatternFile(const fs::path& file) { return FileCheck(file).Run(); }

// Goes on after a bad folder or file, so the result covers all the folders given. Subfolders are
// not entered.
std::vector<Problem> CheckPatternFolders(const std::vector<fs::path>& folders) {
    std::vector<Problem> all;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            all.push_back({folder.string(), -1, "", "is not a folder"});
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& item : fs::directory_iterator(folder, ec)) {
            if (item.path().extension() == ".json") files.push_back(item.path());
        }
        // Directory order is unspecified, so sorting keeps the report the same from run to run.
        // This is plain path order, which puts P_10 before P_2.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto found = CheckPatternFile(file);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

}  // namespace moonhop::pattern_check
