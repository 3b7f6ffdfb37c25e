#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/render/TextCache.h"

namespace engine {
namespace {

// Pixels beyond a command's corners it may still touch: rounding to whole
// pixels, text moved onto the pixel grid, the renderer's own rotation.
constexpr int kMargin = 2;

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
size_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
size_t HashOf(const DrawList::Command& c, const Vec2* points, const Vec2* uvs, const int* indices) {
    size_t h = static_cast<size_t>(c.kind);
    h = Mix(h, c.hasClip);
    if (c.hasClip)
        for (float f : {c.clip.x, c.clip.y, c.clip.width, c.clip.height}) h = Mix(h, Bits(f));
    for (const Vec2& p : c.corners) h = Mix(Mix(h, Bits(p.x)), Bits(p.y));
    for (float f : {c.uv.x, c.uv.y, c.uv.width, c.uv.height, c.color.r, c.color.g, c.color.b, c.color.a})
        h = Mix(h, Bits(f));
    h = Mix(h, std::hash<const void*>()(c.image.get()));
    h = Mix(h, static_cast<size_t>(c.lineSerial));
    h = Mix(h, std::hash<const void*>()(c.texture));
    for (int i = 0; i < c.pointCount; ++i)
        h = Mix(Mix(Mix(Mix(h, Bits(points[i].x)), Bits(points[i].y)), Bits(uvs[i].x)), Bits(uvs[i].y));
    for (int i = 0; i < c.indexCount; ++i) h = Mix(h, static_cast<size_t>(indices[i]));
    return h;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVec(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
int64_t OverlapArea(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? static_cast<int64_t>(x1 - x0) * (y1 - y0) : 0;
}
// What merging two rectangles costs: the pixels the union adds beyond the two.
int64_t MergeCost(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b) + OverlapArea(a, b);
}
uint64_t g_mergeCosts = 0;

// Two rectangles whose union wastes less than this are painted as one: a
// region painted costs a walk of the commands, worth a few pixels.
constexpr int64_t kFreeMerge = 64 * 64;
// Past this many rectangles a side, they are gathered on a grid of this many
// cells a side before being merged pair by pair.
constexpr int kGridCells = 8;

}  // namespace

namespace {
uint64_t g_listSerial = 0;
}  // namespace

void DrawList::Clear() {
    serial_ = ++g_listSerial;
    commands_.clear();
    points_.clear();
    uvs_.clear();
    indices_.clear();
    copies_.clear();
    copiedFrom_ = 0;
    copiesMixed_ = false;
}

void DrawList::Add(Command c, int viewportHeight, const SDL_Rect& clipPx, const Vec2* points, const Vec2* uvs,
                   int pointCount, const int* indices, int indexCount) {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const Vec2* p = pointCount > 0 ? points : c.corners;
    const int n = pointCount > 0 ? pointCount : 4;
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    if (pointCount > 0) {
        c.firstPoint = static_cast<int>(points_.size());
        c.pointCount = pointCount;
        points_.insert(points_.end(), points, points + pointCount);
        uvs_.insert(uvs_.end(), uvs, uvs + pointCount);
        c.firstIndex = static_cast<int>(indices_.size());
        c.indexCount = indexCount;
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    SDL_Rect b{0, 0, 0, 0};
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
        // Screen space has its origin at the bottom left; the bounds are top-left.
        const double left = std::floor(x0) - kMargin, right = std::ceil(x1) + kMargin;
        const double top = std::floor(viewportHeight - static_cast<double>(y1)) - kMargin;
        const double bottom = std::ceil(viewportHeight - static_cast<double>(y0)) + kMargin;
        const double cx0 = std::max<double>(left, clipPx.x), cx1 = std::min<double>(right, clipPx.x + clipPx.w);
        const double cy0 = std::max<double>(top, clipPx.y), cy1 = std::min<double>(bottom, clipPx.y + clipPx.h);
        if (cx1 > cx0 && cy1 > cy0)
            b = SDL_Rect{static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0),
                         static_cast<int>(cy1 - cy0)};
    } else {
        b = clipPx;  // nothing sure about it: anywhere it may draw
    }
    c.bounds = b;
    c.hash = HashOf(c, points_.data() + c.firstPoint, uvs_.data() + c.firstPoint, indices_.data() + c.firstIndex);
    commands_.push_back(std::move(c));
}

void DrawList::AppendFrom(const DrawList& other, size_t first, size_t count) {
    if (first > other.commands_.size()) return;
    count = std::min(count, other.commands_.size() - first);
    if (count > 0 && !copiesMixed_) {
        if (copiedFrom_ != 0 && copiedFrom_ != other.serial_) {
            copiesMixed_ = true;
            copies_.clear();
            copiedFrom_ = 0;
        } else {
            copiedFrom_ = other.serial_;
            if (!copies_.empty() && copies_.back().from + copies_.back().count == first &&
                copies_.back().to + copies_.back().count == commands_.size())
                copies_.back().count += count;
            else
                copies_.push_back(Copied{first, commands_.size(), count});
        }
    }
    commands_.reserve(commands_.size() + count);
    for (size_t i = first; i < first + count; ++i) {
        Command c = other.commands_[i];
        if (c.pointCount > 0) {
            const auto p0 = other.points_.begin() + c.firstPoint;
            const auto u0 = other.uvs_.begin() + c.firstPoint;
            const auto i0 = other.indices_.begin() + c.firstIndex;
            c.firstPoint = static_cast<int>(points_.size());
            points_.insert(points_.end(), p0, p0 + c.pointCount);
            uvs_.insert(uvs_.end(), u0, u0 + c.pointCount);
            c.firstIndex = static_cast<int>(indices_.size());
            indices_.insert(indices_.end(), i0, i0 + c.indexCount);
        }
        commands_.push_back(std::move(c));
    }
}

bool DrawList::Same(const Command& a, const DrawList& other, const Command& b) const {
    if (a.hash != b.hash || a.kind != b.kind || a.hasClip != b.hasClip) return false;
    if (a.hasClip && !SameRect(a.clip, b.clip)) return false;
    for (int i = 0; i < 4; ++i)
        if (!SameVec(a.corners[i], b.corners[i])) return false;
    if (!SameRect(a.uv, b.uv) || !SameColor(a.color, b.color)) return false;
    if (a.image != b.image || a.lineSerial != b.lineSerial || a.texture != b.texture) return false;
    if (a.pointCount != b.pointCount || a.indexCount != b.indexCount) return false;
    for (int i = 0; i < a.pointCount; ++i)
        if (!SameVec(points(a)[i], other.points(b)[i]) || !SameVec(uvs(a)[i], other.uvs(b)[i])) return false;
    for (int i = 0; i < a.indexCount; ++i)
        if (indices(a)[i] != other.indices(b)[i]) return false;
    return true;
}

void MergeRects(std::vector<SDL_Rect>& rects, size_t most) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                rects.end());
    // Many small changes (a page of counters, garments in flight with the
    // badges bobbing below) are first gathered by where they lie: one box
    // per cell of a coarse grid over them all, so that groups far apart stay
    // apart and the pairwise merge below has few to compare. One box around
    // everything would repaint all that lies between them.
    if (rects.size() > kGridCells * kGridCells) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = Union(all, r);
        const int cw = std::max(1, (all.w + kGridCells - 1) / kGridCells);
        const int ch = std::max(1, (all.h + kGridCells - 1) / kGridCells);
        SDL_Rect cells[kGridCells * kGridCells];
        bool used[kGridCells * kGridCells] = {};
        for (const SDL_Rect& r : rects) {
            const int cx = std::clamp((r.x + r.w / 2 - all.x) / cw, 0, kGridCells - 1);
            const int cy = std::clamp((r.y + r.h / 2 - all.y) / ch, 0, kGridCells - 1);
            const int i = cy * kGridCells + cx;
            cells[i] = used[i] ? Union(cells[i], r) : r;
            used[i] = true;
        }
        rects.clear();
        for (int i = 0; i < kGridCells * kGridCells; ++i)
            if (used[i]) rects.push_back(cells[i]);
    }
    most = std::max<size_t>(most, 1);
    // The cheapest pair is merged, again and again; the cost of each pair is
    // kept, with each box's cheapest partner further down the list, so a
    // merge works out only the costs of the box it made. Merged boxes stay in
    // their places (marked gone) so that pairs keep the order in which ties
    // are broken: the first pair in the list wins.
    const size_t n = rects.size();
    thread_local std::vector<int64_t> costs;
    thread_local std::vector<char> gone;
    thread_local std::vector<size_t> partner;  // n: none left below it
    costs.assign(n * n, 0);
    gone.assign(n, 0);
    partner.assign(n, n);
    auto cost = [&](size_t i, size_t j) -> int64_t& { return costs[std::min(i, j) * n + std::max(i, j)]; };
    auto findPartner = [&](size_t i) {
        partner[i] = n;
        for (size_t j = i + 1; j < n; ++j)
            if (!gone[j] && (partner[i] == n || cost(i, j) < cost(i, partner[i]))) partner[i] = j;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) cost(i, j) = MergeCost(rects[i], rects[j]), ++g_mergeCosts;
    for (size_t i = 0; i < n; ++i) findPartner(i);
    size_t left = n;
    for (;;) {
        size_t bi = n;
        for (size_t i = 0; i < n; ++i)
            if (!gone[i] && partner[i] < n && (bi == n || cost(i, partner[i]) < cost(bi, partner[bi]))) bi = i;
        if (bi == n) break;
        const size_t bj = partner[bi];
        if (cost(bi, bj) > kFreeMerge && left <= most) break;
        rects[bi] = Union(rects[bi], rects[bj]);
        gone[bj] = 1;
        --left;
        for (size_t k = 0; k < n; ++k)
            if (!gone[k] && k != bi) {
                cost(k, bi) = MergeCost(rects[std::min(k, bi)], rects[std::max(k, bi)]);
                ++g_mergeCosts;
            }
        findPartner(bi);
        // Boxes above it: their partner may have gone, or become dearer or
        // cheaper with the grown box.
        for (size_t k = 0; k < bi; ++k) {
            if (gone[k]) continue;
            if (partner[k] == bi || partner[k] == bj)
                findPartner(k);
            else if (partner[k] == n || cost(k, bi) < cost(k, partner[k]) ||
                     (cost(k, bi) == cost(k, partner[k]) && bi < partner[k]))
                partner[k] = bi;
        }
        for (size_t k = bi + 1; k < n; ++k)
            if (!gone[k] && partner[k] == bj) findPartner(k);
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) rects[kept++] = rects[i];
    rects.resize(kept);
}

uint64_t MergeCostsWorkedOut() { return g_mergeCosts; }

void SubtractRect(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out) {
    if (OverlapArea(a, b) == 0) {
        out.push_back(a);
        return;
    }
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    if (b.y > a.y) out.push_back(SDL_Rect{a.x, a.y, a.w, b.y - a.y});
    if (b.y + b.h < a.y + a.h) out.push_back(SDL_Rect{a.x, b.y + b.h, a.w, a.y + a.h - (b.y + b.h)});
    if (b.x > a.x) out.push_back(SDL_Rect{a.x, top, b.x - a.x, bottom - top});
    if (b.x + b.w < a.x + a.w) out.push_back(SDL_Rect{b.x + b.w, top, a.x + a.w - (b.x + b.w), bottom - top});
}

void SplitOverlaps(std::vector<SDL_Rect>& rects, size_t most) {
    thread_local std::vector<SDL_Rect> out, pieces, next;
    out.clear();
    for (size_t i = 0; i < rects.size(); ++i) {
        pieces.assign(1, rects[i]);
        for (size_t j = 0; j < i && !pieces.empty(); ++j) {
            if (OverlapArea(rects[i], rects[j]) == 0) continue;
            next.clear();
            for (const SDL_Rect& p : pieces) SubtractRect(p, rects[j], next);
            pieces.swap(next);
        }
        if (out.size() + pieces.size() > most) return;
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    rects.assign(out.begin(), out.end());
}

namespace {

// Appends the bounds of the commands that differ between before[b0, b1) and
// after[a0, a1) (see Changes).
void ChangesBetween(const DrawList& before, size_t b0, size_t b1, const DrawList& after, size_t a0, size_t a1,
                    std::vector<SDL_Rect>& out, int mostEdits) {
    // Only commands that write pixels take part: one that writes none (cut
    // away by its clip, such as the items a scroll view has moved out of
    // sight) cannot change any, however it moved. A scrolled list would
    // otherwise count every item it holds as an edit and give up.
    thread_local std::vector<uint32_t> shown[2];
    for (int side = 0; side < 2; ++side) {
        const DrawList& l = side == 0 ? before : after;
        std::vector<uint32_t>& s = shown[side];
        s.clear();
        for (size_t i = side == 0 ? b0 : a0, end = side == 0 ? b1 : a1; i < end; ++i)
            if (l[i].bounds.w > 0 && l[i].bounds.h > 0) s.push_back(static_cast<uint32_t>(i));
    }
    const std::vector<uint32_t>& bs = shown[0];
    const std::vector<uint32_t>& as = shown[1];
    auto B = [&](size_t i) -> const DrawList::Command& { return before[bs[i]]; };
    auto A = [&](size_t i) -> const DrawList::Command& { return after[as[i]]; };
    const size_t n0 = bs.size(), m0 = as.size();
    // What both frames start and end with needs no search.
    size_t head = 0;
    while (head < n0 && head < m0 && before.Same(B(head), after, A(head))) ++head;
    size_t tail = 0;
    while (tail < n0 - head && tail < m0 - head && before.Same(B(n0 - 1 - tail), after, A(m0 - 1 - tail))) ++tail;
    const int middle0 = static_cast<int>(n0 - head - tail), middle1 = static_cast<int>(m0 - head - tail);
    if (middle0 == 0 || middle1 == 0) {
        for (int i = 0; i < middle0; ++i) out.push_back(B(head + static_cast<size_t>(i)).bounds);
        for (int i = 0; i < middle1; ++i) out.push_back(A(head + static_cast<size_t>(i)).bounds);
        return;
    }
    thread_local std::vector<size_t> hashes[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<size_t>& h = hashes[side];
        h.clear();
        const int count = side == 0 ? middle0 : middle1;
        for (int i = 0; i < count; ++i)
            h.push_back((side == 0 ? B(head + static_cast<size_t>(i)) : A(head + static_cast<size_t>(i))).hash);
        std::sort(h.begin(), h.end());
    }
    // A command of one middle whose like the other middle lacks is an edit
    // whatever the search finds (a garment moved, a popup grown): it counts
    // as changed at once, and the search runs on the commands the two may
    // share, in their order. Moving drawings then cost the search nothing.
    thread_local std::vector<int> kept[2];
    for (int side = 0; side < 2; ++side) {
        const std::vector<size_t>& other = hashes[1 - side];
        kept[side].clear();
        for (int i = 0, count = side == 0 ? middle0 : middle1; i < count; ++i) {
            const DrawList::Command& c = side == 0 ? B(head + static_cast<size_t>(i)) : A(head + static_cast<size_t>(i));
            if (std::binary_search(other.begin(), other.end(), c.hash))
                kept[side].push_back(i);
            else
                out.push_back(c.bounds);
        }
    }
    const int n = static_cast<int>(kept[0].size()), m = static_cast<int>(kept[1].size());
    auto same = [&](int x, int y) {
        return before.Same(B(head + static_cast<size_t>(kept[0][static_cast<size_t>(x)])), after,
                           A(head + static_cast<size_t>(kept[1][static_cast<size_t>(y)])));
    };
    auto changedBefore = [&](int x) { out.push_back(B(head + static_cast<size_t>(kept[0][static_cast<size_t>(x)])).bounds); };
    auto changedAfter = [&](int y) { out.push_back(A(head + static_cast<size_t>(kept[1][static_cast<size_t>(y)])).bounds); };
    if (n == 0 || m == 0) {
        for (int x = 0; x < n; ++x) changedBefore(x);
        for (int y = 0; y < m; ++y) changedAfter(y);
        return;
    }
    // Every command of one side without an equal one in the other is an
    // edit: when those alone are past the limit, the search below would give
    // up after its most costly steps, so it is not begun.
    const int limit = std::min(mostEdits, n + m);
    size_t common = 0;
    for (size_t i = 0, j = 0; i < hashes[0].size() && j < hashes[1].size();) {
        if (hashes[0][i] < hashes[1][j]) ++i;
        else if (hashes[1][j] < hashes[0][i]) ++j;
        else ++common, ++i, ++j;
    }
    const bool hopeless = static_cast<size_t>(n) + static_cast<size_t>(m) - 2 * common > static_cast<size_t>(limit);
    // The shortest edit script between the two middles (Myers), keeping the
    // furthest point on each diagonal after every step to walk back (only
    // the diagonals a step can reach: step d keeps 2d + 1 of them).
    const int offset = limit + 1;
    thread_local std::vector<int> v;
    thread_local std::vector<int> trace;
    v.assign(static_cast<size_t>(2 * limit + 3), 0);
    trace.clear();
    auto traced = [&](int d, int k) { return trace[static_cast<size_t>(d) * static_cast<size_t>(d) + static_cast<size_t>(k + d)]; };
    int found = -1;
    for (int d = 0; d <= limit && found < 0 && !hopeless; ++d) {
        // Step d starts from step d - 1's points on diagonals -(d - 1)..d - 1:
        // those are kept for the walk back (d² of them before step d).
        if (d > 0)
            for (int k = -(d - 1); k <= d - 1; ++k) trace.push_back(v[static_cast<size_t>(offset + k)]);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            v[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) {
        // Too many edits to find them one by one (popups everywhere, a page
        // of counters): what lies between the start and the end the two
        // share is all taken as changed. Outside its pixels only the shared
        // commands draw, in the same order, so the answer stays exact.
        for (int x = 0; x < n; ++x) changedBefore(x);
        for (int y = 0; y < m; ++y) changedAfter(y);
        return;
    }
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        // The points step d started from: step d - 1's, on diagonals -(d - 1)..d - 1.
        auto pv = [&](int k) { return traced(d - 1, k); };
        const int k = x - y;
        const int prevK = (k == -d || (k != d && pv(k - 1) < pv(k + 1))) ? k + 1 : k - 1;
        const int prevX = pv(prevK), prevY = prevX - prevK;
        while (x > prevX && y > prevY) --x, --y;  // shared by both
        if (prevK == k + 1)
            changedAfter(prevY);  // drawn only now
        else
            changedBefore(prevX);  // drawn only before
        x = prevX;
        y = prevY;
    }
}

}  // namespace

bool Changes(const DrawList& before, const DrawList& after, std::vector<SDL_Rect>& out, size_t most, int mostEdits) {
    out.clear();
    size_t b = 0, a = 0;
    if (after.copiedFrom() != 0 && after.copiedFrom() == before.serial()) {
        // Runs copied from `before` draw what they drew there: they are
        // matched as they stand, in order, and only the commands between
        // them are compared. A run copied from further back than the last
        // one matched (a page moved before its sibling) is compared with
        // the commands around it instead.
        for (const DrawList::Copied& run : after.copies()) {
            if (run.from < b || run.to < a || run.from + run.count > before.size() || run.to + run.count > after.size())
                continue;
            ChangesBetween(before, b, run.from, after, a, run.to, out, mostEdits);
            b = run.from + run.count;
            a = run.to + run.count;
        }
    }
    ChangesBetween(before, b, before.size(), after, a, after.size(), out, mostEdits);
    // The pieces of one drawing come out one after another (the nine of a
    // framed button, its label and icon, before and after a breath): each
    // joins the box before it where that wastes next to nothing, so the
    // pairwise merge weighs a few boxes instead of dozens.
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const SDL_Rect r = out[i];
        if (r.w <= 0 || r.h <= 0) continue;
        if (kept > 0 && MergeCost(out[kept - 1], r) <= kFreeMerge)
            out[kept - 1] = Union(out[kept - 1], r);
        else
            out[kept++] = r;
    }
    out.resize(kept);
    MergeRects(out, most);
    return true;
}

}  // namespace engine
