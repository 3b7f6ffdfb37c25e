/*
 * Makes garment models from templates of the "ui" archive and picks which of their stage pictures
 * is visible. MakeModel is the one place that loads and instantiates; CopyFromTemplate builds on
 * it and then takes over the original's transform.
 */
#include "game/panels/fashion/FashionCloth.h"

#include <memory>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "game/framework/ABResMgr.h"

namespace fashioncloth {

void MakeModel(const std::string& templateName, engine::GameObject* parent,
               std::function<void(engine::GameObject*)> made) {
    // The parent can be destroyed before the template arrives. Then no model is made and `made` is
    // not called, so callers must not count on hearing back.
    engine::Ref<engine::GameObject> at(parent);
    ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
        "ui", templateName,
        [at, templateName, made = std::move(made)](std::shared_ptr<engine::TemplateAsset> asset) {
            engine::GameObject* where = at.Get();
            if (!where) return;
            engine::GameObject* model = asset ? asset->Instantiate(where) : nullptr;
            if (!model) {
                engine::Log::Warning("[FashionCloth] 无法创建时装模型: " + templateName);
                return;
            }
            if (made) made(model);
        },
        true);
}

void ShowOnly(engine::GameObject* model, int shown, int from, int to) {
    if (!model) return;
    // One pass switches the chosen picture on and the others off. A number outside the range hides
    // them all, and names the model lacks are skipped.
    for (int k = from; k <= to; ++k)
        if (engine::GameObject* child = model->FindChild("ClothImage" + std::to_string(k))) child->SetActive(k == shown);
}

}  // namespace fashioncloth

namespace fashioncloth {

engine::GameObject* CopyFromTemplate(engine::GameObject* original, const std::string& templateName,
                                     engine::GameObject* parent) {
    if (!original || !parent) return nullptr;
    engine::GameObject* copy = nullptr;
    // The templates of these pages are loaded with the "ui" archive, so the
    // request is answered at once.
    MakeModel(templateName, parent, [&copy](engine::GameObject* made) { copy = made; });
    if (!copy) return nullptr;
    copy->transform()->CopyFrom(*original->transform());
    return copy;
}

}  // namespace fashioncloth
