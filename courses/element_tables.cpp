/*
 * Reads the element tables of the holes: placed elements, the loops that move them, and the
 * drains. Each record is parsed word by word into rows, pending loops or drains, and only after
 * the last record does finish() order the rows by position, resolve references between records and
 * build the loop members. A gate or a move may therefore name an element that is listed further
 * down. ElementTables::load does this for a directory of files and also checks that no two holes
 * share a drain timer slot. The lookups at the end rely on the order that finish() establishes.
 */
#include "courses/element_tables.h"

#include "courses/source_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace tov {

namespace {

// The two numbers of an entry are the width and height that add() gives a new row. A plain record
// may replace them with size, and bridge() fills in the water's height, which is 0 here.
const std::array<ElementKindInfo, 11>& kinds() {
    static const std::array<ElementKindInfo, 11> k = {{
        {ElementKind::MovingWallLong, "movingWallLong", "movingWallLong", "movingWallLong.png", 8, 64},
        {ElementKind::MovingWallShort, "movingWallShort", "movingWallShort", "movingWallShort.png", 8, 32},
        {ElementKind::MovingWallTriangle, "movingWallTriangle", "movingWallTriangle", "movingWallTriangle.png", 32, 64},
        {ElementKind::MovingBouncyLong, "movingBouncyLong", "movingBouncyLong", "movingBouncyLong.png", 8, 64},
        {ElementKind::MovingBouncyShort, "movingBouncyShort", "movingBouncyShort", "movingBouncyShort.png", 8, 32},
        {ElementKind::MovingBouncyTriangle, "movingBouncyTriangle", "movingBouncyTriangle", "movingBouncyTriangle.png",
         32, 64},
        {ElementKind::Bridge, "bridge", "", "bridge90.png", 90, 24},
        {ElementKind::Water, "water", "", "", kBridgeWaterWidth, 0},
        {ElementKind::DrainPipe, "pipe", "drainpipe", "drainpipe.png", 15, 6},
        {ElementKind::FloorButton, "button", "", "button.png", 26, 26},
        {ElementKind::Gate, "gate", "", "gate.png", 50, 7},
    }};
    return k;
}

const std::map<std::string, Tint, std::less<>>& tintsByName() {
    static const std::map<std::string, Tint, std::less<>> m = {
        {"red", {1, 0, 0}}, {"green", {0, 1, 0}}, {"blue", {0, 0, 1}}, {"magenta", {1, 0, 1}}};
    return m;
}

// Decides which member records a loop accepts: a Shuttle refuses turn, a Spin refuses move, and
// Mixed takes both.
enum class LoopForm { Shuttle, Spin, Mixed };
// The tag choice written once for a whole loop; ruleFor() turns it into a rule for each member by
// its kind.
enum class TagPolicy { All, FirstCycle, WaterFirst };

class Parser {
public:
    Parser(int hole, std::string where) : where_(std::move(where)) { out_.hole = hole; }

    HoleElements run(std::string_view text) {
        const SourceText source = readSourceText(text);
        for (const SourceRecord& r : source.records) {
            line_ = r.line;
            w_ = r.words;
            // The word cursor starts again with each record; every reading helper below advances
            // it.
            at_ = 0;
            statement();
        }
        if (source.danglingContinuation) failAt(*source.danglingContinuation, "the last line ends with a continuation");
        // Must come after all records, since it is the step that resolves positions and fills out_
        // with elements and loops.
        finish();
        return std::move(out_);
    }

private:
    // --- words
    [[noreturn]] void fail(const std::string& what) const { throw ElementTableError(where_, line_, what); }
    // For checks made after the reading, when line_ still holds the last record's line and would
    // point to the wrong place.
    [[noreturn]] void failAt(int line, const std::string& what) const { throw ElementTableError(where_, line, what); }

    bool more() const { return at_ < w_.size(); }
    const std::string& peek() const {
        // Static, so that the reference returned past the end of the record stays valid; callers
        // can then compare peek() without asking more() first.
        static const std::string none;
        return more() ? w_[at_] : none;
    }
    std::string word(const char* what) {
        if (!more()) fail(std::string("expected ") + what);
        return w_[at_++];
    }
    // Consumes the word only when it matches, so optional parts can be tried one after another
    // without losing the word.
    bool accept(const char* keyword) {
        if (peek() != keyword) return false;
        ++at_;
        return true;
    }
    void expect(const char* keyword) {
        if (!accept(keyword)) fail(std::string("expected '") + keyword + "'" + (more() ? " before '" + peek() + "'" : ""));
    }
    static bool isNumber(const std::string& s) { return sourceNumber(s).has_value(); }
    float number(const char* what) {
        const std::string s = word(what);
        const auto v = sourceNumber(s);
        if (!v) fail("'" + s + "' is not a number (" + what + ")");
        return *v;
    }
    // Reads through number(), so 2.0 counts as 2 and 2.5 is refused. Zero and negative values
    // pass; the range checks belong to the callers.
    int whole(const char* what) {
        const float v = number(what);
        if (v != std::floor(v)) fail(std::string(what) + " must be a whole number");
        return static_cast<int>(v);
    }
    Point pair(const char* what) {
        const float x = number(what);
        const float y = number(what);
        return {x, y};
    }
    // Ends a record with a fixed form, so that leftover words are an error and are not silently
    // dropped.
    void done() {
        if (more()) fail("unexpected '" + peek() + "'");
    }

    // --- records
    void statement() {
        const std::string kind = word("a record");
        if (kind == "bridge") bridge();
        else if (kind == "button") button();
        else if (kind == "gate") gate();
        else if (kind == "shuttle") loop(LoopForm::Shuttle);
        else if (kind == "spin") loop(LoopForm::Spin);
        else if (kind == "loop") loop(LoopForm::Mixed);
        else if (kind == "move") move();
        else if (kind == "turn") turn();
        else if (kind == "drain") drain();
        else if (const ElementKindInfo* info = plainKind(kind)) plain(*info);
        else fail("unknown record '" + kind + "'");
    }

    // Finds the kinds that share the simple "at X Y" form: walls, bouncy pieces and pipes. Water
    // is left out on purpose of this lookup's test, so a record that starts with "water" is
    // unknown; water rows come from bridge() alone.
    static const ElementKindInfo* plainKind(const std::string& word) {
        for (const ElementKindInfo& k : kinds())
            if (word == k.word && (isWallKind(k.kind) || k.kind == ElementKind::DrainPipe)) return &k;
        return nullptr;
    }

    // Creates a row with its kind's default size and layer and claims its position. The reference
    // it returns points into rows_, so it holds only until the next add(), which may move the
    // vector's storage.
    ElementRow& add(ElementKind kind, int position) {
        if (position < 1) fail("positions count from 1");
        if (byPosition_.count(position)) fail("position " + std::to_string(position) + " is taken");
        ElementRow r;
        r.position = position;
        r.kind = kind;
        r.width = kindInfo(kind).width;
        r.height = kindInfo(kind).height;
        r.layer = kind == ElementKind::DrainPipe ? ElementLayer::Hud : ElementLayer::Course;
        r.line = line_;
        // The size before the push is the index the new row is about to get. The index is valid
        // until finish() sorts the rows and builds the map again.
        byPosition_[position] = rows_.size();
        rows_.push_back(r);
        return rows_.back();
    }

    // movingWallLong P at X Y [turn T] [size W H] [layer L]; pipe P at X Y [turn T] [size W H] [nobody]
    void plain(const ElementKindInfo& info) {
        // The options after the centre may come in any order, and a repeated one overwrites the
        // earlier value.
        ElementRow& r = add(info.kind, whole("a position"));
        expect("at");
        r.at = pair("a centre");
        while (more()) {
            if (accept("turn")) {
                r.turn = number("a turn");
            } else if (accept("size")) {
                r.width = number("a width");
                r.height = number("a height");
                if (r.width <= 0 || r.height <= 0) fail("a size must be positive");
            } else if (accept("layer")) {
                const std::string l = word("a layer");
                if (l == "course") r.layer = ElementLayer::Course;
                else if (l == "ball") r.layer = ElementLayer::Ball;
                else if (l == "hud") r.layer = ElementLayer::Hud;
                else fail("a layer is course, ball or hud");
            } else if (info.kind == ElementKind::DrainPipe && accept("nobody")) {
                // The word is tried only for pipes; on a wall it falls through to the
                // unexpected-word error.
                r.hasBody = false;
            } else {
                fail("unexpected '" + peek() + "'");
            }
        }
    }

    // bridge P at X Y water HU HL [built OU OL] static|dynamic: the bridge, then its upper and
    // lower water at P + 1 and P + 2.
    void bridge() {
        const int p = whole("a position");
        expect("at");
        const Point at = pair("a centre");
        expect("water");
        const float hu = number("the upper water's height"), hl = number("the lower water's height");
        if (hu <= 0 || hl <= 0) fail("water heights must be positive");
        // These offsets place the water where it is built. Once the bridge moves, addMembers()
        // uses kBridgeWaterOffset whatever was given after built.
        float ou = kBridgeWaterOffset, ol = kBridgeWaterOffset;
        if (accept("built")) {
            ou = number("the upper offset");
            ol = number("the lower offset");
        }
        const std::string body = word("static or dynamic");
        if (body != "static" && body != "dynamic") fail("a bridge's body is static or dynamic");
        done();
        ElementRow& b = add(ElementKind::Bridge, p);
        b.at = at;
        b.dynamicBody = body == "dynamic";
        // Copied out because the add() calls below may move the rows, after which b must not be
        // used.
        const bool dynamic = b.dynamicBody;
        for (int side = 0; side < 2; ++side) {
            const bool upper = side == 0;
            // One bridge record claims three positions: a bridge at 5 also takes 6 and 7, and
            // fails if either is in use. addMembers() finds the water by this same spacing.
            ElementRow& w = add(ElementKind::Water, p + 1 + side);
            w.bridge = p;
            w.upper = upper;
            w.height = upper ? hu : hl;
            // Puts the edge nearest the bridge at the offset from the bridge's centre, then goes
            // half the height further to the water's centre. With the bridge at y 200, water 40 60
            // and built 10 12, the upper centre is 200 - 10 - 20 = 170 and the lower is 200 + 12 +
            // 30 = 242.
            w.at = {at.x, upper ? at.y - ou - hu / 2 : at.y + ol + hl / 2};
            w.dynamicBody = dynamic;
        }
    }

    // button P TINT at X Y
    void button() {
        const int p = whole("a position");
        // Tighter than the check in add(), which accepts any position from 1 up.
        if (p < 1 || p > 4) fail("floor buttons stand at positions 1 to 4");
        const std::string t = word("a tint");
        auto it = tintsByName().find(t);
        if (it == tintsByName().end()) fail("a tint is red, green, blue or magenta");
        expect("at");
        const Point at = pair("a centre");
        done();
        ElementRow& r = add(ElementKind::FloorButton, p);
        r.tint = it->second;
        r.at = at;
    }

    // gate P of B at X Y [turn T]
    void gate() {
        const int p = whole("a position");
        expect("of");
        const int b = whole("the button's position");
        expect("at");
        const Point at = pair("a centre");
        float turn = 0;
        if (accept("turn")) turn = number("a turn");
        done();
        ElementRow& r = add(ElementKind::Gate, p);
        // Only the number is kept here, because the button may be listed later; finish() checks
        // that it is a floor button and copies its tint.
        r.button = b;
        r.at = at;
        r.turn = turn;
    }

    // shuttle|spin|loop MS [first MS] [tags all|first|water-first]
    void loop(LoopForm form) {
        MotionLoop l;
        l.strokeMs = number("a duration");
        if (l.strokeMs <= 0) fail("a duration must be positive");
        TagPolicy tags = TagPolicy::All;
        while (more()) {
            if (accept("first")) {
                l.firstMs = number("the first cycle's duration");
                if (*l.firstMs <= 0) fail("a duration must be positive");
            } else if (accept("tags")) {
                const std::string t = word("a tag rule");
                if (t == "all") tags = TagPolicy::All;
                else if (t == "first") tags = TagPolicy::FirstCycle;
                else if (t == "water-first") tags = TagPolicy::WaterFirst;
                else fail("tags are all, first or water-first");
            } else {
                fail("unexpected '" + peek() + "'");
            }
        }
        l.line = line_;
        // Opens the loop without members. The move and turn records that follow join it until the
        // next loop record, and finish() refuses a loop that stayed empty.
        loops_.push_back({std::move(l), form, tags, {}});
    }

    // A loop as written, before positions are resolved. Its moves keep just the coordinates given,
    // since the build pose that supplies the others may not have been read yet.
    struct PendingLoop {
        MotionLoop loop;
        LoopForm form;
        TagPolicy tags;
        struct Move {
            int position;
            // Given coordinates; a missing one is the build pose's (the first cycle's: the far pose's).
            std::optional<float> farX, farY, nearX, nearY, firstX, firstY;
            bool spins = false;
            float step = 0;
            int line;
        };
        std::vector<Move> moves;
    };

    // Members belong to the loop opened last. Other kinds of record may stand between them,
    // because only a new loop record changes which one that is.
    PendingLoop& currentLoop(const char* member) {
        if (loops_.empty()) fail(std::string(member) + " needs a shuttle, spin or loop above it");
        return loops_.back();
    }

    // A target: X Y, or x X, or y Y (the other coordinate stays where the element was built).
    void target(std::optional<float>& x, std::optional<float>& y) {
        // A coordinate that is left out stays empty, which is different from 0: "far x 120" sets
        // farX to 120 and leaves farY for addMembers() to fill in.
        if (accept("x")) {
            x = number("an x");
        } else if (accept("y")) {
            y = number("a y");
        } else {
            x = number("an x");
            y = number("a y");
        }
    }

    // move P far PT [near PT] [first PT]
    void move() {
        PendingLoop& l = currentLoop("move");
        if (l.form == LoopForm::Spin) fail("a spin's members turn; use turn");
        PendingLoop::Move m;
        m.position = whole("a position");
        m.line = line_;
        expect("far");
        target(m.farX, m.farY);
        // Both near and first are optional and may come in either order. Without near the element
        // returns to its build pose, and without first the first cycle goes to the far pose.
        while (more()) {
            if (accept("near")) target(m.nearX, m.nearY);
            else if (accept("first")) target(m.firstX, m.firstY);
            else fail("unexpected '" + peek() + "'");
        }
        l.moves.push_back(m);
    }

    // turn P by STEP
    void turn() {
        PendingLoop& l = currentLoop("turn");
        if (l.form == LoopForm::Shuttle) fail("a shuttle's members move; use move");
        PendingLoop::Move m;
        m.position = whole("a position");
        m.line = line_;
        expect("by");
        // Marks the member as turning, so that finish() limits it to wall kinds and addMembers()
        // copies the step and sets no poses.
        m.spins = true;
        m.step = number("a turn step");
        done();
        l.moves.push_back(m);
    }

    PushTerm term(const char* what) {
        std::string s = word(what);
        PushTerm t;
        // Splits the axis off the factor: 0.04ky becomes factor 0.04 taken from Ky. The length
        // test leaves a bare kx whole, as it has no factor in front, and the number check below
        // then sees the full word.
        if (s.size() > 2 && (s.ends_with("kx") || s.ends_with("ky"))) {
            t.from = s.ends_with("kx") ? PushTerm::From::Kx : PushTerm::From::Ky;
            s.resize(s.size() - 2);
        }
        if (!isNumber(s)) fail("a push term is a number, or a factor before kx or ky, as 0.04ky");
        t.factor = *sourceNumber(s);
        return t;
    }

    DrainPush push() {
        DrainPush p;
        // Separate statements keep the reading order, x before y, since each call advances the
        // cursor.
        p.x = term("the push's x");
        p.y = term("the push's y");
        return p;
    }

    // drain K keep AXIS RULE [AXIS RULE] exit ... push FX FY wait MS|none [slot S] [sets pickB V]
    //       [help-exit X Y] [help-push FX FY] [help-keeps-turn]
    void drain() {
        DrainRow d;
        d.line = line_;
        d.drain = whole("a drain number");
        if (d.drain < 1 || d.drain > 4) fail("drains are numbered 1 to 4");
        for (const DrainRow& other : out_.drains)
            if (other.drain == d.drain) fail("drain " + std::to_string(d.drain) + " is listed twice");
        expect("keep");
        // Reads one or both axes in either order; a second rule for the same axis replaces the
        // first. An axis without a rule stays empty, which the push check further down depends on.
        while (peek() == "kx" || peek() == "ky") {
            const bool x = word("an axis") == "kx";
            const std::string r = word("a keep rule");
            KeepRule rule;
            if (r == "reversed") rule = KeepRule::Reversed;
            else if (r == "forward") rule = KeepRule::Forward;
            else if (r == "negated") rule = KeepRule::NegatedMagnitude;
            else fail("a keep rule is reversed, forward or negated");
            (x ? d.keepX : d.keepY) = rule;
        }
        if (!d.keepX && !d.keepY) fail("keep names kx or ky and a rule");
        expect("exit");
        if (accept("pickA")) d.pick = DrainPick::A;
        else if (accept("pickB")) d.pick = DrainPick::B;
        while (isNumber(peek())) d.exits.push_back(pair("an exit point"));
        // The pick decides how many exits must be listed: two for pickA, three for pickB and one
        // when there is no pick. A pickB drain with two points is refused, so a later choice from
        // 1 to 3 has an exit to match.
        const size_t wanted = d.pick == DrainPick::A ? 2 : d.pick == DrainPick::B ? 3 : 1;
        if (d.exits.size() != wanted) fail("this exit takes " + std::to_string(wanted) + " point(s)");
        expect("push");
        d.push = push();
        expect("wait");
        if (!accept("none")) {
            d.waitMs = number("a wait");
            if (*d.waitMs <= 0) fail("a wait must be positive, or none");
        }
        // Remembers that a slot was written, so the checks after the loop can tell a given slot
        // from the value d.slot starts with.
        bool gotSlot = false;
        while (more()) {
            if (accept("slot")) {
                d.slot = whole("a timer slot");
                gotSlot = true;
            } else if (accept("sets")) {
                expect("pickB");
                d.setsPickB = whole("a pick");
                if (*d.setsPickB < 1 || *d.setsPickB > 3) fail("pickB is 1, 2 or 3");
            } else if (accept("help-exit")) {
                d.helpExit = pair("a preview ball's exit");
            } else if (accept("help-push")) {
                d.helpPush = push();
            } else if (accept("help-keeps-turn")) {
                d.helpKeepsTurn = true;
            } else {
                fail("unexpected '" + peek() + "'");
            }
        }
        // A wait and a slot go together: a waiting drain must name a slot inside the allowed
        // range, and a drain with wait none must not name one. The options are read first, so the
        // checks do not depend on their order.
        if (d.waitMs && !gotSlot) fail("a drain with a wait needs its timer slot");
        if (!d.waitMs && gotSlot) fail("a drain without a wait holds no timer slot");
        if (gotSlot && (d.slot < kFirstDrainSlot || d.slot > kLastDrainSlot))
            fail("drain timer slots are " + std::to_string(kFirstDrainSlot) + " to " + std::to_string(kLastDrainSlot));
        // Covers the drains of this hole; ElementTables::load repeats the test between holes.
        for (const DrainRow& other : out_.drains)
            if (gotSlot && other.waitMs && other.slot == d.slot) fail("timer slot " + std::to_string(d.slot) + " is taken");
        // A push may scale kx or ky only if the drain has a keep rule for that axis. Both pushes
        // are checked, with a null pointer standing in when there is no help push. So "keep ky
        // reversed" with a push of 0.5kx 0 is an error.
        auto usesK = [](const DrainPush& p, PushTerm::From f) { return p.x.from == f || p.y.from == f; };
        for (const DrainPush* p : {&d.push, d.helpPush ? &*d.helpPush : nullptr}) {
            if (!p) continue;
            if (usesK(*p, PushTerm::From::Kx) && !d.keepX) fail("the push uses kx, which this drain does not keep");
            if (usesK(*p, PushTerm::From::Ky) && !d.keepY) fail("the push uses ky, which this drain does not keep");
        }
        out_.drains.push_back(d);
    }

    // --- the whole table
    const ElementRow& rowAt(int position, int line) const {
        // Takes the line of the record that made the reference, so that a missing position is
        // reported there.
        auto it = byPosition_.find(position);
        if (it == byPosition_.end()) failAt(line, "no element at position " + std::to_string(position));
        return rows_[it->second];
    }

    void finish() {
        // After sorting, row i must hold position i + 1, which is what HoleElements::element()
        // relies on. Duplicates were already refused in add(), so a mismatch is a gap: with
        // positions 1, 2 and 4, the row at index 2 holds 4 and position 3 is reported as empty, at
        // the line of element 4.
        std::sort(rows_.begin(), rows_.end(), [](const ElementRow& a, const ElementRow& b) { return a.position < b.position; });
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].position != static_cast<int>(i) + 1)
                failAt(rows_[i].line, "position " + std::to_string(i + 1) + " is empty: positions run from 1 without gaps");
        // The sort moved the rows, so the old indices are stale and must be rebuilt before rowAt()
        // is used.
        byPosition_.clear();
        for (size_t i = 0; i < rows_.size(); ++i) byPosition_[rows_[i].position] = i;

        for (const ElementRow& r : rows_) {
            if (r.kind == ElementKind::Gate) {
                const ElementRow& b = rowAt(r.button, r.line);
                if (b.kind != ElementKind::FloorButton) failAt(r.line, "a gate belongs to a floor button");
            }
        }
        // Gates take their button's tint.
        for (ElementRow& r : rows_)
            if (r.kind == ElementKind::Gate) r.tint = rows_[byPosition_[r.button]].tint;

        // Shared by all loops, so an element can be moved by one record only; naming it twice in
        // the same loop fails too.
        std::set<int> moving;
        for (PendingLoop& l : loops_) {
            if (l.moves.empty()) failAt(l.loop.line, "a loop without members");
            for (const PendingLoop::Move& m : l.moves) {
                const ElementRow& r = rowAt(m.position, m.line);
                if (!moving.insert(m.position).second)
                    failAt(m.line, "element " + std::to_string(m.position) + " is in two loops");
                // Water, gates and pipes fit neither test and cannot be named as members. Water
                // joins a loop only through its bridge.
                if (m.spins && !isWallKind(r.kind)) failAt(m.line, "only walls and blocks spin");
                if (!m.spins && !isWallKind(r.kind) && r.kind != ElementKind::Bridge && r.kind != ElementKind::FloorButton)
                    failAt(m.line, "only walls, blocks, bridges and floor buttons move");
                addMembers(l, m, r);
            }
            // The loop is moved out once its last member is in, which keeps loops in file order.
            out_.loops.push_back(std::move(l.loop));
        }
        // Comes last, because the loops above still look up rows_ through rowAt().
        out_.elements = std::move(rows_);
    }

    // The first two policies treat all kinds alike. WaterFirst splits them: a bridge gets no tags,
    // its water gets them for the first cycle, and other members get them all.
    static TagRule ruleFor(TagPolicy p, ElementKind kind) {
        switch (p) {
            case TagPolicy::All: return TagRule::All;
            case TagPolicy::FirstCycle: return TagRule::FirstCycle;
            case TagPolicy::WaterFirst:
                return kind == ElementKind::Bridge ? TagRule::None : kind == ElementKind::Water ? TagRule::FirstCycle
                                                                                                : TagRule::All;
        }
        return TagRule::All;
    }

    // Turns one move or turn into a loop member, and a bridge's move into three, with the upper
    // and lower water after the bridge. A spinning member returns early with its step, because it
    // has no poses to work out.
    void addMembers(PendingLoop& l, const PendingLoop::Move& m, const ElementRow& r) {
        LoopMember member;
        member.position = m.position;
        member.tags = ruleFor(l.tags, r.kind);
        if (m.spins) {
            member.spins = true;
            member.step = m.step;
            l.loop.members.push_back(member);
            return;
        }
        // Missing far and near coordinates come from the build pose, and missing first ones from
        // the far pose. A wall built at (100,50) with "far x 160" gets far (160,50), near (100,50)
        // and first (160,50).
        const Point far{m.farX.value_or(r.at.x), m.farY.value_or(r.at.y)};
        const Point near{m.nearX.value_or(r.at.x), m.nearY.value_or(r.at.y)};
        member.first = {m.firstX.value_or(far.x), m.firstY.value_or(far.y)};
        member.far = far;
        member.near = near;
        if (r.kind == ElementKind::Bridge) {
            // The water below keeps its own x, so a sideways move would part it from the bridge.
            // The exact comparison works for an omitted x, which is copied from the build pose.
            for (const Point& p : {member.first, member.far, member.near})
                if (p.x != r.at.x) failAt(m.line, "a bridge travels up and down only");
        }
        l.loop.members.push_back(member);
        if (r.kind != ElementKind::Bridge) return;
        // The bridge's water travels with it, its anchored edges at the travelling offset.
        for (int side = 1; side <= 2; ++side) {
            const ElementRow& w = rowAt(r.position + side, m.line);
            // Distance from the bridge's centre to the water's centre: the offset plus half the
            // water's height, negative for the upper water. It is the same in all three poses, so
            // the gap stays constant during the travel.
            const float shift = w.upper ? -(kBridgeWaterOffset + w.height / 2) : kBridgeWaterOffset + w.height / 2;
            LoopMember water;
            water.position = w.position;
            water.tags = ruleFor(l.tags, ElementKind::Water);
            water.first = {w.at.x, member.first.y + shift};
            water.far = {w.at.x, member.far.y + shift};
            water.near = {w.at.x, member.near.y + shift};
            l.loop.members.push_back(water);
        }
    }

    std::string where_;
    int line_ = 0;
    // The current record's words, with at_ as the index of the next one to read.
    std::vector<std::string> w_;
    size_t at_ = 0;
    HoleElements out_;
    std::vector<ElementRow> rows_;
    // Maps a position to an index in rows_, which stays right when the vector grows, as a pointer
    // would not.
    std::map<int, size_t> byPosition_;
    std::vector<PendingLoop> loops_;
};

}  // namespace

// The reference points into the static table and stays valid for the whole run. A kind without an
// entry is a programming error, hence logic_error and not a table error.
const ElementKindInfo& kindInfo(ElementKind kind) {
    for (const ElementKindInfo& k : kinds())
        if (k.kind == kind) return k;
    throw std::logic_error("unknown element kind");
}

// Counts the bouncy pieces and the triangles as walls. It decides which kinds have the plain
// record form and which may spin, so a new wall kind must be added here as well as in kinds().
bool isWallKind(ElementKind kind) {
    switch (kind) {
        case ElementKind::MovingWallLong:
        case ElementKind::MovingWallShort:
        case ElementKind::MovingWallTriangle:
        case ElementKind::MovingBouncyLong:
        case ElementKind::MovingBouncyShort:
        case ElementKind::MovingBouncyTriangle: return true;
        default: return false;
    }
}

// Works out the speed that a drain keeps on one axis. Reversed and Forward give at least 100:
// Reversed turns -250 into 250 but -80 or 300 into 100, and Forward keeps 250 but turns 60 or -300
// into 100. NegatedMagnitude has no minimum, and both 30 and -30 become -30.
float keptSpeed(KeepRule rule, float v) {
    switch (rule) {
        case KeepRule::Reversed: return v < -100 ? -v : 100;
        case KeepRule::Forward: return v > 100 ? v : 100;
        case KeepRule::NegatedMagnitude: return -std::abs(v);
    }
    return 0;
}

// Positions count from 1, so position 1 is index 0; anything outside the list, 0 included, gives
// null.
const ElementRow* HoleElements::element(int position) const {
    if (position < 1 || position > static_cast<int>(elements.size())) return nullptr;
    return &elements[static_cast<size_t>(position - 1)];
}

const DrainRow* HoleElements::drain(int number) const {
    for (const DrainRow& d : drains)
        if (d.drain == number) return &d;
    return nullptr;
}

// Gives one entry for each pick in use, in the order the drains first mention it, with the largest
// number of exits among them. Drains with pickB, no pick and pickA, in that order, give B with 3
// and A with 2.
std::vector<std::pair<DrainPick, int>> HoleElements::drainPicks() const {
    std::vector<std::pair<DrainPick, int>> picks;
    for (const DrainRow& d : drains) {
        if (d.pick == DrainPick::None) continue;
        auto it = std::find_if(picks.begin(), picks.end(), [&](const auto& p) { return p.first == d.pick; });
        const int choices = static_cast<int>(d.exits.size());
        if (it == picks.end()) picks.push_back({d.pick, choices});
        else it->second = std::max(it->second, choices);
    }
    return picks;
}

ElementTableError::ElementTableError(const std::string& where, int line, const std::string& what)
    : std::runtime_error(where + ":" + std::to_string(line) + ": " + what) {}

HoleElements parseElementTable(std::string_view text, int hole, const std::string& where) {
    return Parser(hole, where).run(text);
}

// Unlike the course sources, a missing directory is an error here. Files with other extensions are
// skipped, but an .elements file whose name does not match the pattern stops the load.
ElementTables ElementTables::load(const std::filesystem::path& dir) {
    ElementTables t;
    if (!std::filesystem::is_directory(dir)) throw ElementTableError(dir.string(), 0, "no element tables here");
    // The digits in the name become the hole number, so level12.elements is hole 12.
    static const std::regex name(R"(level([0-9]+)\.elements)");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".elements") files.push_back(e.path());
    // Makes the load order, and so which file is blamed for a shared slot, the same on each run.
    // Paths sort as text, so level10 comes before level2.
    std::sort(files.begin(), files.end());
    // Remembers the file that first used each timer slot, across all holes.
    std::map<int, std::string> slotOwner;
    for (const auto& f : files) {
        std::smatch m;
        const std::string file = f.filename().string();
        if (!std::regex_match(file, m, name)) throw ElementTableError(file, 0, "element tables are named levelN.elements");
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        HoleElements h = parseElementTable(ss.str(), std::stoi(m[1].str()), file);
        for (const DrainRow& d : h.drains) {
            if (!d.waitMs) continue;
            // emplace leaves an existing entry alone, so on a clash the iterator still names the
            // earlier file for the message.
            auto [it, fresh] = slotOwner.emplace(d.slot, file);
            if (!fresh) throw ElementTableError(file, d.line, "timer slot " + std::to_string(d.slot) + " is also used in " + it->second);
        }
        t.add(std::move(h));
    }
    return t;
}

void ElementTables::add(HoleElements hole) {
    // Copied out first, so that the key does not refer into the object being moved. A hole with a
    // number already present replaces the earlier one.
    const int n = hole.hole;
    holes_.insert_or_assign(n, std::move(hole));
}

const HoleElements* ElementTables::hole(int number) const {
    auto it = holes_.find(number);
    return it == holes_.end() ? nullptr : &it->second;
}

}  // namespace tov
