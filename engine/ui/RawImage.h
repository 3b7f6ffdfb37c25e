#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (or a part of it, by uv rect) stretched over its rect.
class RawImage : public Graphic {
public:
    // The texture's asset name; empty draws a plain rectangle of the colour.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string name) {
        if (name == texture_) return;
        texture_ = std::move(name);
        LookChanged();
    }
    // The part of the texture shown, in 0..1 texture coordinates with the
    // origin at the bottom left (x, y, width, height).
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) {
        if (r == uvRect_) return;
        uvRect_ = r;
        LookChanged();
    }

    void BuildMesh(UiMesh& mesh) const;
    // The same shape, kept from the last call while the rect and the uv
    // rect stay.
    const UiMesh& Mesh() const;

    // Graphic's fields and "texture" (name), "uvRect" [x, y, w, h].
    bool SetField(const std::string& name, const FieldValue& value) override;

private:
    mutable UiMesh mesh_;
    mutable Rect meshRect_{}, meshUv_{};
    mutable bool meshKept_ = false;
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
