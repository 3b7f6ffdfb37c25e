/*
 * Keeps a list of options and a chosen index, shows the chosen text in a caption, and builds the
 * open list from scratch at each Show. The list and its blocker live under the root canvas, not
 * under the drop-down, so Hide has to destroy them and OnDisable calls it. SetValue and
 * SetValueWithoutNotify go through Set, which clamps, updates the caption and then notifies if
 * asked; SetField only stores, and OnEnable brings the caption up to date.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {
constexpr float kItemHeight = 80;
}

void Dropdown::Awake() {
    Selectable::Awake();
    // A caption set beforehand is kept; the child named Label is a fallback.
    if (!caption_)
        if (GameObject* l = gameObject()->FindChild("Label")) caption_ = Ref<TextGraphic>(l->GetComponent<TextGraphic>());
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Pulls the old index into the new list without an event: index 4 with two new options becomes
    // 1. When the index stays the same Set returns early, so the caption needs the refresh below.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // With no options the top index is 0, not -1, which keeps the clamp range valid.
    int maxIndex = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, maxIndex);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    // Listeners run last, and so see the new value and caption.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(TextGraphic* t) {
    caption_ = Ref<TextGraphic>(t);
    RefreshShownValue();
}

// An index past the end, as with an empty list or a large stored value, gives an empty caption.
void Dropdown::RefreshShownValue() {
    TextGraphic* t = caption_.Get();
    if (!t) return;
    if (value_ >= 0 && value_ < static_cast<int>(options_.size()))
        t->SetText(options_[static_cast<size_t>(value_)].text);
    else
        t->SetText("");
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = Canvas::Of(gameObject());
    if (canvas) canvas = canvas->rootCanvas();
    RectTransform* self = rectTransform();
    if (!canvas || !self) return;
    GameObject* root = canvas->gameObject();
    // The listeners below can run after the drop-down is gone, so they hold a Ref and check it.
    Ref<Dropdown> me(this);

    // A clear full-canvas catcher closes the list when tapped outside it.
    GameObject* blocker = CreateUiObject("Blocker", root);
    auto* brt = dynamic_cast<RectTransform*>(blocker->transform());
    brt->SetAnchorMin({0, 0});
    brt->SetAnchorMax({1, 1});
    brt->SetSizeDelta({0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (Dropdown* d = me.Get()) d->Hide();
    });
    blocker_ = Ref<GameObject>(blocker);

    // The list hangs below the drop-down, one row per option.
    GameObject* list = CreateUiObject("Dropdown List", root);
    auto* lrt = dynamic_cast<RectTransform*>(list->transform());
    Vec2 size = self->size();
    float height = kItemHeight * static_cast<float>(options_.size());
    lrt->SetSizeDelta({size.x, height});
    // The pivot is the list's top centre, so placing it at the drop-down's bottom centre makes the
    // list hang down.
    lrt->SetPivot({0.5f, 1});
    Rect r = self->rect();
    Vec3 bottomCentre = self->TransformPoint({r.x + r.width * 0.5f, r.y, 0});
    lrt->SetPosition(bottomCentre);
    list->AddComponent<Image>()->SetColor(Color::White());
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = CreateUiObject("Item " + std::to_string(i) + ": " + options_[i].text, list);
        auto* irt = dynamic_cast<RectTransform*>(item->transform());
        irt->SetAnchorMin({0, 1});
        irt->SetAnchorMax({1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, kItemHeight});
        // Rows count down from the list's top edge: row 2 starts at -160, and three rows fill a
        // height of 240.
        irt->SetAnchoredPosition({0, -kItemHeight * static_cast<float>(i)});
        auto* img = item->AddComponent<Image>();
        img->SetColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.85f, 0.85f, 1} : Color::White());
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([me, index] {
            if (Dropdown* d = me.Get()) {
                // Closed first, so that listeners of onValueChanged find IsExpanded false.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* label = CreateUiObject("Item Label", item);
        auto* lr = dynamic_cast<RectTransform*>(label->transform());
        lr->SetAnchorMin({0, 0});
        lr->SetAnchorMax({1, 1});
        lr->SetSizeDelta({-20, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetRaycastTarget(false);
        if (TextGraphic* cap = caption_.Get()) text->SetFontSize(cap->fontSize());
    }
    list_ = Ref<GameObject>(list);
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Destroy(l);
    if (GameObject* b = blocker_.Get()) Destroy(b);
    // With the refs reset IsExpanded is false at once; calling Hide with nothing open does no
    // harm.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

bool Dropdown::SetField(const std::string& name, const FieldValue& v) {
    if (name == "options") {
        if (v.kind != FieldValue::Kind::Array) return false;
        // Collected apart, so a bad entry leaves the current options as they were.
        std::vector<OptionData> opts;
        for (const FieldValue& item : v.items) {
            if (item.kind == FieldValue::Kind::String) {
                opts.push_back({item.str, {}});
            } else if (item.kind == FieldValue::Kind::Object) {
                OptionData o;
                if (const FieldValue* t = item.Find("text")) o.text = t->str;
                if (const FieldValue* im = item.Find("image"); im && !ReadSprite(*im, o.image)) return false;
                opts.push_back(std::move(o));
            } else {
                return false;
            }
        }
        options_ = std::move(opts);
        return true;
    }
    if (name == "value") {
        if (!IsNumberField(v)) return false;
        // Only the lower bound is applied: with the options not yet read, the clamp in Set would
        // turn any value into 0.
        value_ = std::max(0, v.AsInt());
        return true;
    }
    if (name == "captionText") {
        TextGraphic* t = nullptr;
        if (!ReadComponentRef(v, t)) return false;
        caption_ = Ref<TextGraphic>(t);
        return true;
    }
    return Selectable::SetField(name, v);
}

}  // namespace engine
