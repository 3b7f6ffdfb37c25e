/*
 * Turns a sprite, a draw type and fill settings into a mesh in the rect's local space. Setters
 * call LookChanged when a value differs; Mesh gathers what the shape depends on, compares it with
 * the inputs of the kept mesh and lets BuildMesh run again only on a difference. BuildMesh takes
 * its area from DrawRect and passes sliced and filled types to their own builders, which rely on
 * its check that the area isn't empty. Radial fills end in AddSweep, which builds a triangle fan.
 */
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Local y grows upwards but picture v grows downwards, hence 1 - v: the rect's bottom left gives
// (0, 1) and its top right (1, 0). A side of zero length counts as fraction 0 instead of dividing
// by zero.
Vec2 UvAt(const Rect& r, Vec2 p) {
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {u, 1 - v};
}

// Where a ray from c (inside or on the edge of r) leaves r.
Vec2 RayExit(const Rect& r, Vec2 c, float angleDeg) {
    // Measures the distance to the vertical and to the horizontal side the ray heads for; the
    // nearer one is the exit. The 1e-6 band matters when c lies on a side: at 90 degrees the float
    // cosine is a tiny negative number, which would give distance 0 to the left side and collapse
    // the ray.
    float dx = std::cos(angleDeg * kDeg), dy = std::sin(angleDeg * kDeg);
    const float inf = 1e30f;
    float tx = dx > 1e-6f ? (r.xMax() - c.x) / dx : dx < -1e-6f ? (r.x - c.x) / dx : inf;
    float ty = dy > 1e-6f ? (r.yMax() - c.y) / dy : dy < -1e-6f ? (r.y - c.y) / dy : inf;
    float t = std::max(0.0f, std::min(tx, ty));
    return {c.x + dx * t, c.y + dy * t};
}

// A fan from c sweeping `sweep` degrees (negative: clockwise) from `start`,
// bounded by the rect.
void AddSweep(UiMesh& mesh, const Rect& r, Vec2 c, float start, float sweep) {
    float span = std::fabs(sweep);
    if (span <= 1e-4f) return;
    struct P {
        float progress;
        Vec2 p;
    };
    // Outline points, ordered by the degrees swept from the start, so one ascending sort serves
    // both directions.
    std::vector<P> pts;
    pts.push_back({0, RayExit(r, c, start)});
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (Vec2 k : corners) {
        Vec2 d = k - c;
        // Radial90 puts the centre on a corner, and that corner has no direction from itself.
        if (d.Length() < 1e-4f) continue;
        float theta = std::atan2(d.y, d.x) / kDeg;
        // Degrees from the start to the corner in the direction of the sweep. Adding 720 keeps the
        // operand positive, since fmod keeps its sign: clockwise from 90 to a corner at 45 gives
        // fmod(765, 360) = 45.
        float prog = sweep < 0 ? std::fmod(start - theta + 720.0f, 360.0f) : std::fmod(theta - start + 720.0f, 360.0f);
        // A corner at either end is left out, because the ray exit there already supplies the
        // point and a second one would add an empty triangle.
        if (prog > 1e-4f && prog < span - 1e-4f) pts.push_back({prog, k});
    }
    // The start point stays first and the end point is added after the sort, so only the corners
    // between them are ordered.
    std::sort(pts.begin() + 1, pts.end(), [](const P& a, const P& b) { return a.progress < b.progress; });
    pts.push_back({span, RayExit(r, c, start + sweep)});
    // Indices count from the vertices already in the mesh. The centre comes first, then n outline
    // points, which make n - 1 triangles.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({c, UvAt(r, c)});
    for (auto& p : pts) mesh.vertices.push_back({p.p, UvAt(r, p.p)});
    for (int k = 0; k + 1 < static_cast<int>(pts.size()); ++k) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + 1 + k);
        mesh.indices.push_back(base + 2 + k);
    }
}
}  // namespace

void Image::SetSprite(Sprite s) {
    // Set to the same picture (as a state refresh does every frame) it looks the same.
    if (!(s == sprite_ && s.border() == sprite_.border() && s.size() == sprite_.size())) LookChanged();
    sprite_ = std::move(s);
    MarkLayoutOf(this);  // a layout may size itself by the picture
}

void Image::SetFillAmount(float f) {
    // std::clamp would let NaN through, so NaN becomes 0 first.
    f = std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    LookChanged();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vec2 s = sprite_.size();
    if (!rt || s.x <= 0 || s.y <= 0) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Vec2 s = sprite_.size();
    // Keeping the aspect needs a known sprite size and a rect with area, which also keeps the
    // divisions below valid.
    if (!preserveAspect_ || s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0 ||
        (type_ != Type::Simple && type_ != Type::Filled))
        return r;
    float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    Vec2 pivot = rt->pivot();
    // A sprite wider than the rect keeps the full width and loses height. For 200x100 in a 100x100
    // rect, h is 50 and a pivot of 0.5 moves y up by 25, so the pivot keeps its relative place in
    // the smaller rect.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::BuildMesh(UiMesh& mesh) const {
    mesh.Clear();
    Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    switch (type_) {
        case Type::Sliced: BuildSliced(mesh, r); break;
        case Type::Filled: BuildFilled(mesh, r); break;
        default: mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0}); break;
    }
}

const UiMesh& Image::Mesh() const {
    const MeshInputs in{DrawRect(),  sprite_.size(), sprite_.border(), type_,
                        fillMethod_, fillOrigin_,    fillAmount_,      fillClockwise_};
    // The reference returned stays the same object, and the next rebuild overwrites its contents.
    if (!meshKept_ || !(in == meshInputs_)) {
        BuildMesh(mesh_);
        CountMeshBuild();
        meshInputs_ = in;
        meshKept_ = true;
    }
    return mesh_;
}

void Image::BuildSliced(UiMesh& mesh, const Rect& r) const {
    Vec2 s = sprite_.size();
    const Sprite::Border& b = sprite_.border();
    if (s.x <= 0 || s.y <= 0 || b.IsZero()) {
        mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0});
        return;
    }
    // Borders shrink together when the rect is smaller than they are.
    float fx = (b.left + b.right) > r.width ? r.width / (b.left + b.right) : 1.0f;
    // Each axis shrinks by its own factor. Borders of 20 and 20 in a width of 30 give fx 0.75, so
    // each takes 15 and the middle column has no width left.
    float fy = (b.bottom + b.top) > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    float xs[4] = {r.x, r.x + b.left * fx, r.xMax() - b.right * fx, r.xMax()};
    float ys[4] = {r.y, r.y + b.bottom * fy, r.yMax() - b.top * fy, r.yMax()};
    // Picture coordinates use the unshrunk borders, so a shrunken border shows its whole part of
    // the picture, squeezed.
    float us[4] = {0, b.left / s.x, 1 - b.right / s.x, 1};
    float vs[4] = {1, 1 - b.bottom / s.y, b.top / s.y, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Cells without area, such as those of a zero border or a squeezed-out middle, add no
            // quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void Image::BuildFilled(UiMesh& mesh, const Rect& r) const {
    float f = fillAmount_;
    if (f <= 0) return;
    auto quad = [&](const Rect& q) {
        // Coordinates are taken relative to the full rect, so a bar uncovers the picture rather
        // than squeezing it: half a horizontal bar from the left spans u 0 to 0.5.
        Vec2 uv0 = UvAt(r, {q.x, q.y}), uv1 = UvAt(r, {q.xMax(), q.yMax()});
        mesh.AddQuad({q.x, q.y}, {q.xMax(), q.yMax()}, uv0, uv1);
    };
    int o = fillOrigin_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            quad(o == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            quad(o == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
            return;
        }
        default: break;
    }
    // A full radial fill is just the rect. Sweeps below therefore stay short of their whole range.
    if (f >= 1) {
        quad(r);
        return;
    }
    // Centre and the two ends of the swept range (counter-clockwise end first).
    Vec2 c;
    float lo = 0, total = 360;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            total = 90;
            const Vec2 cs[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float los[4] = {0, -90, 180, 90};
            // The mask keeps the index inside the four-entry tables for any int: 5 reads entry 1.
            c = cs[o & 3];
            lo = los[o & 3];
            break;
        }
        case FillMethod::Radial180: {
            total = 180;
            float mx = r.x + r.width * 0.5f, my = r.y + r.height * 0.5f;
            const Vec2 cs[4] = {{mx, r.y}, {r.x, my}, {mx, r.yMax()}, {r.xMax(), my}};
            const float los[4] = {0, -90, 180, 90};
            c = cs[o & 3];
            lo = los[o & 3];
            break;
        }
        default: {
            c = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            const float starts[4] = {-90, 0, 90, 180};
            float start = starts[o & 3];
            // Here the origin is the starting angle itself, and both directions leave from it,
            // unlike the 90 and 180 degree fills, whose starting end depends on the direction.
            AddSweep(mesh, r, c, start, fillClockwise_ ? -360 * f : 360 * f);
            return;
        }
    }
    // Clockwise fills start at the counter-clockwise end of the range.
    if (fillClockwise_)
        AddSweep(mesh, r, c, lo + total, -total * f);
    else
        AddSweep(mesh, r, c, lo, total * f);
}

LayoutSizes Image::LayoutInput(int axis) const {
    Vec2 s = sprite_.size();
    float v = axis == 0 ? s.x : s.y;
    // Asks for the sprite's size as preferred, with a minimum of 0; the -1 makes no flexible
    // request. Without a sprite the preferred size is 0.
    return {0, sprite_ ? v : 0, -1};
}

// Leaves out untouched when it returns false. Null gives an empty sprite and a plain string a
// sprite by name alone; an object must have a string name, while a missing size stays zero and a
// border that isn't an array of four is ignored.
bool ReadSprite(const FieldValue& v, Sprite& out) {
    if (v.kind == FieldValue::Kind::Null) {
        out = Sprite();
        return true;
    }
    if (v.kind == FieldValue::Kind::String) {
        out = Sprite(v.str);
        return true;
    }
    if (v.kind == FieldValue::Kind::Object) {
        const FieldValue* name = v.Find("name");
        if (!name || name->kind != FieldValue::Kind::String) return false;
        Vec2 size{};
        if (const FieldValue* s = v.Find("size")) size = s->AsVec2();
        Sprite::Border b;
        if (const FieldValue* bv = v.Find("border"); bv && bv->kind == FieldValue::Kind::Array && bv->items.size() == 4)
            b = {bv->items[0].AsFloat(), bv->items[1].AsFloat(), bv->items[2].AsFloat(), bv->items[3].AsFloat()};
        out = Sprite(name->str, size, b);
        return true;
    }
    return false;
}

bool Image::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
    static const std::string_view kMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    LookChanged();
    if (name == "sprite") return ReadSprite(v, sprite_);
    if (name == "type") return ReadEnum(v, kTypes, type_);
    if (name == "fillMethod") return ReadEnum(v, kMethods, fillMethod_);
    if (name == "fillOrigin") {
        if (!IsNumberField(v)) return false;
        fillOrigin_ = std::clamp(v.AsInt(), 0, 3);
        return true;
    }
    if (name == "fillAmount") {
        if (!IsNumberField(v)) return false;
        // Goes through the setter for its clamping and NaN handling.
        SetFillAmount(v.AsFloat());
        return true;
    }
    bool* flag = name == "fillClockwise" ? &fillClockwise_ : name == "preserveAspect" ? &preserveAspect_ : nullptr;
    if (flag) {
        if (!IsBoolField(v)) return false;
        *flag = v.AsBool();
        return true;
    }
    return Graphic::SetField(name, v);
}

}  // namespace engine
