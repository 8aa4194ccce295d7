/*
 * Holds the floor rectangles and answers where a walker may stand and how it gets from one point
 * to another. Obstacles are grown by the walker's clearance and areas shrunk by it, so the walker
 * can be treated as a point. FindPath first corrects both ends, tries the straight line, and only
 * then searches a graph of box corners. Changes to the rectangles raise version, which agents
 * compare with the one they planned for. The search reuses member scratch vectors, so two searches
 * on one surface must not overlap.
 */
#include "engine/navigation/NavigationSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Engine {

namespace {

// Path corners stand this far outside the grown boxes, so that a path along
// a box's side does not graze it.
constexpr float kCornerMargin = 0.05f;
// Boxes are tested a hair smaller than they are, so that touching a box's
// side (where corners and pushed-out walkers stand) does not count as crossing it.
constexpr float kTouch = 1e-4f;

// Narrows the part of the segment, from 0 to 1, that lies within the box on both axes. From (0, 1)
// to (4, 1) through a box from (1, 0) to (3, 2), x leaves 0.25 to 0.75, and y, being constant and
// inside, does not narrow it, so the segment crosses.
bool SegmentCrossesBox(const glm::vec2& a, const glm::vec2& b, const FloorRect& box) {
    const glm::vec2 d = b - a;
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (a[k] <= box.min[k] || a[k] >= box.max[k]) return false;
            continue;
        }
        float ta = (box.min[k] - a[k]) / d[k];
        float tb = (box.max[k] - a[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

// The area a walker's centre may be in: shrunk by its clearance, but never
// to less than the area's middle line.
FloorRect Shrunk(const FloorRect& area, float clearance) {
    const glm::vec2 half = (area.max - area.min) * 0.5f;
    // With clearance 0.5, a strip 0.6 wide shrinks by only 0.3 a side and becomes its middle line,
    // rather than a rectangle with min beyond max.
    const glm::vec2 by = glm::min(glm::vec2(clearance), glm::max(half, glm::vec2(0.0f)));
    return {area.min + by, area.max - by};
}

}  // namespace

NavigationSurface::NavigationSurface(World&) {
    agents.reserve(64);
    areas.reserve(16);
    obstacles.reserve(32);
    ReserveScratch();
}

int NavigationSurface::AddRect(RectKind kind, const FloorRect& rect) {
    if (kind == RectKind::WalkableArea) {
        areas.push_back({nextId, rect});
    } else {
        obstacles.push_back({nextId, rect});
        ReserveScratch();
    }
    ++version;
    return nextId++;
}

void NavigationSurface::MoveRect(int id, const FloorRect& rect) {
    // Ids are unique across both lists, so at most one entry matches. An unknown id changes no
    // rectangle but still raises the version.
    for (auto* list : {&areas, &obstacles})
        for (auto& e : *list)
            if (e.id == id) e.rect = rect;
    ++version;
}

void NavigationSurface::RemoveRect(int id) {
    for (auto* list : {&areas, &obstacles}) std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    ++version;
}

// nextId keeps counting, so an id handed out before the clear cannot match a rectangle added
// later. Agents stay registered.
void NavigationSurface::Clear() {
    areas.clear();
    obstacles.clear();
    ++version;
}

void NavigationSurface::ReserveScratch() {
    // Start and goal plus four corners per obstacle, for at least 8 obstacles: 2 + 4 * 8 = 34
    // nodes.
    const std::size_t count = 2 + 4 * std::max<std::size_t>(obstacles.size(), 8);
    nodes.reserve(count);
    cost.reserve(count);
    previous.reserve(count);
    done.reserve(count);
}

bool NavigationSurface::IsWalkable(const glm::vec2& point, float clearance) const {
    for (const auto& o : obstacles)
        if (o.rect.Inflated(clearance - kTouch).ContainsStrictly(point)) return false;
    if (areas.empty()) return true;
    return std::any_of(areas.begin(), areas.end(),
                       [&](const Entry& a) { return Shrunk(a.rect, clearance).Contains(point); });
}

// The closest point is sought over the shrunk areas first, then pushed out of any obstacle there;
// without areas only the push applies.
glm::vec2 NavigationSurface::ClosestWalkablePoint(const glm::vec2& point, float clearance) const {
    glm::vec2 result = point;
    if (!areas.empty()) {
        float best = std::numeric_limits<float>::max();
        for (const auto& a : areas) {
            const glm::vec2 q = Shrunk(a.rect, clearance).ClosestPoint(point);
            const float d = glm::dot(q - point, q - point);
            if (d < best) {
                best = d;
                result = q;
            }
        }
    }
    return PushOutOfObstacles(result, clearance);
}

glm::vec2 NavigationSurface::PushOutOfObstacles(glm::vec2 point, float clearance) const {
    // A few passes settle boxes that overlap one another.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const auto& o : obstacles) {
            const FloorRect box = o.rect.Inflated(clearance);
            if (!box.Inflated(-kTouch).ContainsStrictly(point)) continue;
            // Out through the nearest side.
            const float left = point.x - box.min.x, right = box.max.x - point.x;
            const float down = point.y - box.min.y, up = box.max.y - point.y;
            // In a box from (0, 0) to (2, 2), the point (0.3, 1) is nearest to the left side and
            // moves to (0, 1). On a tie the earlier test wins, starting with left.
            const float nearest = std::min({left, right, down, up});
            if (nearest == left) point.x = box.min.x;
            else if (nearest == right) point.x = box.max.x;
            else if (nearest == down) point.y = box.min.y;
            else point.y = box.max.y;
            moved = true;
        }
        if (!moved) break;
    }
    return point;
}

bool NavigationSurface::IsBlocked(const glm::vec2& from, const glm::vec2& to, float clearance) const {
    for (const auto& o : obstacles)
        if (SegmentCrossesBox(from, to, o.rect.Inflated(clearance - kTouch))) return true;
    return false;
}

bool NavigationSurface::FindPath(const glm::vec2& from, const glm::vec2& to, float clearance,
                                 std::vector<glm::vec2>& corners) {
    corners.clear();
    const glm::vec2 goal = ClosestWalkablePoint(to, clearance);
    // A walker placed inside a grown box would find its sight lines blocked by that box, so the
    // search begins from the nearest side.
    const glm::vec2 start = PushOutOfObstacles(from, clearance);
    if (!IsBlocked(start, goal, clearance)) {
        corners.push_back(goal);
        return true;
    }

    // Visibility graph: start, goal and the usable corners of the grown boxes.
    nodes.clear();
    nodes.push_back(start);
    nodes.push_back(goal);
    for (const auto& o : obstacles) {
        // The extra margin puts corners outside the box that IsWalkable tests, so a box does not
        // reject its own corners; those covered by another box or off the areas are dropped.
        const FloorRect box = o.rect.Inflated(clearance + kCornerMargin);
        const glm::vec2 boxCorners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
        for (const glm::vec2& c : boxCorners)
            if (IsWalkable(c, clearance)) nodes.push_back(c);
    }

    // Dijkstra over the few nodes, testing sight lines as it goes.
    const std::size_t count = nodes.size();
    cost.assign(count, std::numeric_limits<float>::max());
    previous.assign(count, -1);
    done.assign(count, 0);
    cost[0] = 0.0f;
    for (;;) {
        std::size_t current = count;
        // A linear scan for the cheapest open node; count serves as the mark for none found.
        for (std::size_t i = 0; i < count; ++i)
            if (!done[i] && cost[i] < std::numeric_limits<float>::max() && (current == count || cost[i] < cost[current]))
                current = i;
        // Node 1 is the goal. Once it is the cheapest open node, its cost is final.
        if (current == count || current == 1) break;
        done[current] = 1;
        for (std::size_t next = 0; next < count; ++next) {
            if (done[next]) continue;
            const float through = cost[current] + glm::length(nodes[next] - nodes[current]);
            // The length is compared first because IsBlocked goes through the obstacles.
            if (through < cost[next] && !IsBlocked(nodes[current], nodes[next], clearance)) {
                cost[next] = through;
                previous[next] = static_cast<int>(current);
            }
        }
    }

    // The goal was never reached; the caller still gets one corner to walk to.
    if (previous[1] < 0) {
        corners.push_back(goal);
        return false;
    }
    // Follows the links back from the goal and stops before node 0, so the start is left out:
    // links 1, 5, 3, 0 give nodes 3, 5, 1 after reversing.
    for (int node = 1; node > 0; node = previous[static_cast<std::size_t>(node)])
        corners.push_back(nodes[static_cast<std::size_t>(node)]);
    std::reverse(corners.begin(), corners.end());
    return true;
}

void NavigationSurface::Register(NavMeshAgent& agent) {
    // A second entry would make other agents count this one's push twice.
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void NavigationSurface::Unregister(NavMeshAgent& agent) { std::erase(agents, &agent); }

}  // namespace Engine
