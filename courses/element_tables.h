#pragma once
// The per-hole element tables: which walls, blocks, bridges, drain pipes, floor buttons and gates a
// hole has, where they stand, how they move, and where its drains lead. One text file per hole,
// courses/elements/levelN.elements; the format is described in courses/elements/README.md.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "courses/course_source.h"

namespace tov {

enum class ElementKind {
    MovingWallLong,
    MovingWallShort,
    MovingWallTriangle,
    MovingBouncyLong,
    MovingBouncyShort,
    MovingBouncyTriangle,
    Bridge,
    Water,
    DrainPipe,
    FloorButton,
    Gate,
};

// What every element of a kind shares: the word the tables use, the geometry shape of its body
// (empty for kinds whose body is not a shape), its picture and its usual drawn size.
struct ElementKindInfo {
    ElementKind kind;
    const char* word;
    const char* shape;
    const char* picture;
    float width, height;
};
const ElementKindInfo& kindInfo(ElementKind kind);
// The six wall and block kinds.
bool isWallKind(ElementKind kind);

enum class ElementLayer { Course, Ball, Hud };

struct Tint {
    float r = 1, g = 1, b = 1;
    bool operator==(const Tint&) const = default;
};

// Water on either side of a bridge: its anchored edge lies this far from the bridge's centre once
// the bridge travels.
inline constexpr float kBridgeWaterOffset = 12;
inline constexpr float kBridgeWaterWidth = 86;

// One element of a hole, at its position in courseElements.
struct ElementRow {
    int position = 0;
    ElementKind kind = ElementKind::MovingWallLong;
    Point at;        // build centre, screen units
    float turn = 0;  // build turn, degrees clockwise
    float width = 0, height = 0;  // drawn size
    ElementLayer layer = ElementLayer::Course;
    bool hasBody = true;       // a drain pipe may have none
    bool dynamicBody = false;  // bridges and their water on some holes
    int bridge = 0;            // water: the position of its bridge
    bool upper = false;        // water: the area above the bridge (else below)
    Tint tint;                 // floor buttons and gates
    int button = 0;            // gate: the position of its floor button
    int line = 0;              // where it came from, for messages
};

// Which tweens of a loop member carry the tag "game" (the tag the end of a hole cancels).
enum class TagRule { All, FirstCycle, None };

struct LoopMember {
    int position = 0;
    bool spins = false;
    float step = 0;          // spin: degrees per cycle, clockwise
    Point first, far, near;  // shuttle: the first cycle's target, then far and near in turn
    TagRule tags = TagRule::All;
};

// A group of elements that move together: a shuttle, a spin, or both in one loop of cycles.
struct MotionLoop {
    double strokeMs = 0;
    std::optional<double> firstMs;  // the first cycle's duration, when it differs
    std::vector<LoopMember> members;
    int line = 0;
};

// The hole timer slots that drains hold their waits in.
inline constexpr int kFirstDrainSlot = 9, kLastDrainSlot = 36;

enum class KeepRule { Reversed, Forward, NegatedMagnitude };
// k from a velocity component v (units per second, y down).
float keptSpeed(KeepRule rule, float v);

// One component of a drain's push: factor times a kept speed, or a constant.
struct PushTerm {
    enum class From { Constant, Kx, Ky } from = From::Constant;
    float factor = 0;
    float value(float kx, float ky) const {
        return from == From::Kx ? factor * kx : from == From::Ky ? factor * ky : factor;
    }
};

struct DrainPush {
    PushTerm x, y;
};

enum class DrainPick { None, A, B };

struct DrainRow {
    int drain = 0;  // levelDrain1..4
    std::optional<KeepRule> keepX, keepY;
    DrainPick pick = DrainPick::None;
    std::vector<Point> exits;        // one, or one per pick value
    DrainPush push;
    std::optional<double> waitMs;    // none: the ball leaves when its fade ends
    int slot = 0;                    // holeTimers slot of the wait
    std::optional<int> setsPickB;    // the player's ball sets drainPickB before leaving
    std::optional<Point> helpExit;   // where a preview ball leaves, when not at the ball's exit
    std::optional<DrainPush> helpPush;
    bool helpKeepsTurn = false;      // a preview ball keeps its turn through the pipe
    int line = 0;
};

struct HoleElements {
    int hole = 0;
    std::vector<ElementRow> elements;  // elements[i].position == i + 1
    std::vector<MotionLoop> loops;
    std::vector<DrainRow> drains;

    const ElementRow* element(int position) const;
    const DrainRow* drain(int number) const;
    // The picks the hole draws when it is built, in the order they are drawn (as they first
    // appear in the table), each with how many exits it chooses from.
    std::vector<std::pair<DrainPick, int>> drainPicks() const;
};

class ElementTableError : public std::runtime_error {
public:
    ElementTableError(const std::string& where, int line, const std::string& what);
};

// Parses the table text of one hole; `where` names it in messages.
HoleElements parseElementTable(std::string_view text, int hole, const std::string& where);

class ElementTables {
public:
    // Every "levelN.elements" file of dir; throws ElementTableError on a fault, including a drain
    // timer slot used by two holes.
    static ElementTables load(const std::filesystem::path& dir);
    void add(HoleElements hole);
    // The tables of a hole, or nothing for a hole without elements.
    const HoleElements* hole(int number) const;
    const std::map<int, HoleElements>& holes() const { return holes_; }

private:
    std::map<int, HoleElements> holes_;
};

}  // namespace tov
