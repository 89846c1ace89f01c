#include "tools/solver/course_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <set>

namespace tov::solver {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kOriginX = 240, kOriginY = 148;  // screen point of the course's local (0, 0)
constexpr float kClearance = 3.5f;               // a little under the ball's radius

bool inside(const Polygon& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

float segmentDistance(Point a, Point b, float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

float polygonDistance(const Polygon& p, float x, float y) {
    if (inside(p, x, y)) return 0;
    float d = kInf;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) d = std::min(d, segmentDistance(p[j], p[i], x, y));
    return d;
}

}  // namespace

int CourseMap::cellAt(float x, float y) const {
    const int i = static_cast<int>(std::floor(x / kCell));
    const int j = static_cast<int>(std::floor((y - 40) / kCell));
    if (i < 0 || j < 0 || i >= kWidth || j >= kHeight) return -1;
    return j * kWidth + i;
}

CourseMap::CourseMap(const CourseSource& course, Point hole, const std::map<int, std::vector<Point>>& drainExits,
                     const std::vector<Polygon>& extraWalls, float waterMargin)
    : hole_(hole) {
    std::vector<Polygon> walls, blocked, open = course.fairways;
    for (const Polygon& w : extraWalls) {
        Polygon local;
        for (const Point& p : w) local.push_back({p.x - kOriginX, p.y - kOriginY});
        walls.push_back(std::move(local));
    }
    std::vector<std::pair<int, Polygon>> drains;
    for (const FixtureRecord& f : course.fixtures) {
        if (f.shape.empty()) continue;
        if (f.pe_fixture_id == "levelWall") walls.push_back(f.polygon());
        else if (f.pe_fixture_id == "levelWater") blocked.push_back(f.polygon());
        else if (f.pe_fixture_id.starts_with("levelDrain")) drains.push_back({f.pe_fixture_id.back() - '0', f.polygon()});
        else if (f.isSensor) open.push_back(f.polygon());  // sand, hills and strips are playing surface too
    }
    // Cells: 0 closed, 1 free, 2 + k the mouth of drain k (reached only from its exits).
    std::vector<int> free(static_cast<size_t>(kWidth * kHeight), 0);
    for (int j = 0; j < kHeight; ++j) {
        for (int i = 0; i < kWidth; ++i) {
            const float x = (i + 0.5f) * kCell - kOriginX, y = 40 + (j + 0.5f) * kCell - kOriginY;
            bool ok = false;
            for (const Polygon& p : open) ok = ok || inside(p, x, y);
            for (const Polygon& p : blocked) ok = ok && (waterMargin > 0 ? polygonDistance(p, x, y) >= waterMargin : !inside(p, x, y));
            int cell = ok ? 1 : 0;
            for (const auto& [k, p] : drains)  // the water under a drain's mouth leads into it
                if (inside(p, x, y)) cell = 2 + k;
            for (const Polygon& p : walls) cell = polygonDistance(p, x, y) >= kClearance ? cell : 0;
            free[static_cast<size_t>(j * kWidth + i)] = cell;
        }
    }
    // The cells near each exit, by drain: settling one of them opens the drain's mouth.
    std::map<int, int> exitOf;  // cell -> drain number
    for (const auto& [k, exits] : drainExits)
        for (const Point& e : exits)
            for (int dj = -2; dj <= 2; ++dj)
                for (int di = -2; di <= 2; ++di)
                    if (const int c = cellAt(e.x + di * kCell, e.y + dj * kCell); c >= 0 && free[static_cast<size_t>(c)] == 1)
                        exitOf[c] = k;
    std::set<int> opened;

    free_ = free;
    dist_.assign(free.size(), kInf);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    // Start from the free cells round the hole point (the hole itself may sit at a cell's edge).
    for (int dj = -2; dj <= 2; ++dj) {
        for (int di = -2; di <= 2; ++di) {
            const int c = cellAt(hole.x + di * kCell, hole.y + dj * kCell);
            if (c < 0 || free[static_cast<size_t>(c)] != 1) continue;
            const float d = std::hypot(static_cast<float>(di), static_cast<float>(dj)) * kCell;
            if (d < dist_[static_cast<size_t>(c)]) {
                dist_[static_cast<size_t>(c)] = d;
                queue.push({d, c});
            }
        }
    }
    const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!queue.empty()) {
        auto [d, c] = queue.top();
        queue.pop();
        if (d > dist_[static_cast<size_t>(c)]) continue;
        if (auto e = exitOf.find(c); e != exitOf.end() && opened.insert(e->second).second) {
            drainExitCell_[e->second] = c;
            // A ball in this drain comes out here: its mouth is as far from the hole as this exit.
            for (size_t m = 0; m < free.size(); ++m) {
                if (free[m] == 2 + e->second && d < dist_[m]) {
                    dist_[m] = d;
                    queue.push({d, static_cast<int>(m)});
                }
            }
        }
        const int ci = c % kWidth, cj = c / kWidth;
        for (const auto& st : steps) {
            const int ni = ci + st[0], nj = cj + st[1];
            if (ni < 0 || nj < 0 || ni >= kWidth || nj >= kHeight) continue;
            const int n = nj * kWidth + ni;
            if (free[static_cast<size_t>(n)] != 1) continue;  // a drain's mouth opens only from its exits
            const float nd = d + (st[0] && st[1] ? 1.41421356f : 1.0f) * kCell;
            if (nd < dist_[static_cast<size_t>(n)]) {
                dist_[static_cast<size_t>(n)] = nd;
                queue.push({nd, n});
            }
        }
    }
}

Point CourseMap::cellCentre(int c) const {
    return {(c % kWidth + 0.5f) * kCell, 40 + (c / kWidth + 0.5f) * kCell};
}

int CourseMap::nearestReached(float x, float y) const {
    // The ball rests a little way off the grid's open cells when it lies against a wall.
    int best = -1;
    float bestD = kInf;
    for (int r = 0; r <= 3 && best < 0; ++r) {
        for (int dj = -r; dj <= r; ++dj) {
            for (int di = -r; di <= r; ++di) {
                const int c = cellAt(x + di * kCell, y + dj * kCell);
                if (c < 0 || dist_[static_cast<size_t>(c)] == kInf) continue;
                const float d = dist_[static_cast<size_t>(c)] + std::hypot(static_cast<float>(di), static_cast<float>(dj)) * kCell;
                if (d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
        }
    }
    return best;
}

bool CourseMap::reaches(float x, float y) const { return nearestReached(x, y) >= 0; }

std::vector<CourseMap::WayPoint> CourseMap::way(float x, float y) const {
    std::vector<WayPoint> out;
    int c = nearestReached(x, y);
    if (c < 0) return out;
    const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (size_t guard = 0; guard < free_.size(); ++guard) {
        out.push_back({cellCentre(c), false});
        const float d = dist_[static_cast<size_t>(c)];
        if (d <= 2 * kCell * 1.5f) break;  // at the hole
        int next = -1;
        float nextD = d;
        const int ci = c % kWidth, cj = c / kWidth;
        for (const auto& st : steps) {
            const int ni = ci + st[0], nj = cj + st[1];
            if (ni < 0 || nj < 0 || ni >= kWidth || nj >= kHeight) continue;
            const int n = nj * kWidth + ni;
            if (dist_[static_cast<size_t>(n)] < nextD) {
                nextD = dist_[static_cast<size_t>(n)];
                next = n;
            }
        }
        if (next < 0) {
            // No way down from here: a drain's mouth, whose way goes on from its exit.
            const int cell = free_[static_cast<size_t>(c)];
            auto e = cell >= 2 ? drainExitCell_.find(cell - 2) : drainExitCell_.end();
            if (e == drainExitCell_.end()) break;
            out.back().drainMouth = true;
            next = e->second;
        }
        c = next;
    }
    return out;
}

bool CourseMap::inSight(Point a, Point b) const {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, static_cast<int>(std::ceil(len / (kCell / 2))));
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const int c = cellAt(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        if (c < 0) return false;
        const int cell = free_[static_cast<size_t>(c)];
        if (cell >= 2) {  // into a drain: a sight of its mouth, not of anything beyond
            const int end = cellAt(b.x, b.y);
            return end >= 0 && free_[static_cast<size_t>(end)] == cell;
        }
        // The first few cells may be closed: the ball lies against a wall.
        if (cell == 0 && i * (kCell / 2) > kClearance + 1) return false;
    }
    return true;
}

float CourseMap::distance(float x, float y) const {
    const float straight = std::hypot(x - hole_.x, y - hole_.y);
    // The ball rests a little way off the grid's free cells when it lies against a wall.
    float best = kInf;
    for (int r = 0; r <= 3 && best == kInf; ++r) {
        for (int dj = -r; dj <= r; ++dj) {
            for (int di = -r; di <= r; ++di) {
                const int c = cellAt(x + di * kCell, y + dj * kCell);
                if (c < 0) continue;
                const float d = dist_[static_cast<size_t>(c)];
                if (d < kInf) best = std::min(best, d + std::hypot(static_cast<float>(di), static_cast<float>(dj)) * kCell);
            }
        }
    }
    return best < kInf ? std::max(best, straight) : 10000 + straight;
}

}  // namespace tov::solver
