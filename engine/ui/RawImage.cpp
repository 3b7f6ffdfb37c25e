/*
 * Draws a texture as one quad filling the object's rect, and keeps the built mesh until the rect
 * or the uv rectangle differs from the one it was built for.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::BuildMesh(UiMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // uvRect has its origin at the bottom left; picture coordinates at the top left.
    Vec2 uv0{uvRect_.x, 1 - uvRect_.y};
    // Only y is flipped: uvRect (0, 0.5, 1, 0.5) gives uv0 (0, 0.5) and uv1 (1, 0).
    Vec2 uv1{uvRect_.x + uvRect_.width, 1 - (uvRect_.y + uvRect_.height)};
    mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, uv0, uv1);
}

const UiMesh& RawImage::Mesh() const {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // The texture is not compared, since the quad does not depend on it.
    if (!meshKept_ || !(r == meshRect_) || !(uvRect_ == meshUv_) || !rt) {
        BuildMesh(mesh_);
        CountMeshBuild();
        meshRect_ = r;
        meshUv_ = uvRect_;
        // Without a rect transform the empty mesh is not kept, and the next call builds again.
        meshKept_ = rt != nullptr;
    }
    return mesh_;
}

bool RawImage::SetField(const std::string& name, const FieldValue& v) {
    LookChanged();
    if (name == "texture") {
        if (v.kind == FieldValue::Kind::Null) {
            texture_.clear();
            return true;
        }
        if (v.kind != FieldValue::Kind::String) return false;
        texture_ = v.str;
        return true;
    }
    if (name == "uvRect") {
        if (v.kind != FieldValue::Kind::Array || v.items.size() != 4) return false;
        uvRect_ = {v.items[0].AsFloat(), v.items[1].AsFloat(), v.items[2].AsFloat(), v.items[3].AsFloat()};
        return true;
    }
    return Graphic::SetField(name, v);
}

}  // namespace engine
