/*
 * Assembles controls as small object trees: a root, child rects placed by anchors, graphics on
 * them, and the control component. Builders with inner parts add the control after those parts, so
 * they exist by the time it wakes; Toggle::Awake, for one, looks them up by child name, so
 * renaming a child breaks the link. Children are created from back to front, because sibling order
 * is also drawing order.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {
// Gives null for an object with a plain transform. The helpers below dereference the result
// unchecked, so they need objects made by CreateUiObject.
RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

GameObject* Sized(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = CreateUiObject(std::move(name), parent);
    Rt(go)->SetSizeDelta(size);
    return go;
}

void Stretch(GameObject* go, Vec2 insetMin = {}, Vec2 insetMax = {}) {
    RectTransform* rt = Rt(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin(insetMin);
    // Offsets count from the anchors, so the far corner needs the negated inset: insetMax {10, 5}
    // becomes {-10, -5} and shrinks the rect.
    rt->SetOffsetMax(Vec2{} - insetMax);
}

Text* Label(GameObject* parent, std::string name, std::string text, TextAnchor align) {
    GameObject* go = CreateUiObject(std::move(name), parent);
    Stretch(go);
    auto* t = go->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetAlignment(align);
    // Lets a press on the caption reach the graphic behind it, such as a button's Image.
    t->SetRaycastTarget(false);
    return t;
}
}  // namespace

GameObject* UiFactory::CreateCanvas(std::string name) {
    GameObject* go = CreateUiObject(std::move(name), nullptr);
    go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

GameObject* UiFactory::CreateEventSystem(std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<EventSystem>();
    return go;
}

GameObject* UiFactory::CreateStretched(GameObject* parent, std::string name) {
    GameObject* go = CreateUiObject(std::move(name), parent);
    Stretch(go);
    return go;
}

GameObject* UiFactory::CreateImage(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>();
    return go;
}

GameObject* UiFactory::CreateText(GameObject* parent, std::string name, std::string text, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Text>()->SetText(std::move(text));
    return go;
}

GameObject* UiFactory::CreateRichText(GameObject* parent, std::string name, std::string text, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<RichText>()->SetText(std::move(text));
    return go;
}

GameObject* UiFactory::CreateButton(GameObject* parent, std::string name, std::string label, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>();
    Label(go, "Text", std::move(label), TextAnchor::MiddleCenter);
    go->AddComponent<Button>();
    return go;
}

GameObject* UiFactory::CreateToggle(GameObject* parent, std::string name, std::string label, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    // The box is a square as high as the control: at the default 320 x 80 it is 80 x 80, the check
    // mark 56 x 56, and the caption starts at x = 90.
    GameObject* bg = Sized(go, "Background", {size.y, size.y});
    RectTransform* brt = Rt(bg);
    brt->SetAnchorMin({0, 0.5f});
    brt->SetAnchorMax({0, 0.5f});
    brt->SetPivot({0, 0.5f});
    bg->AddComponent<Image>();
    GameObject* mark = Sized(bg, "Checkmark", {size.y * 0.7f, size.y * 0.7f});
    mark->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    Text* t = Label(go, "Label", std::move(label), TextAnchor::MiddleLeft);
    Rt(t->gameObject())->SetOffsetMin({size.y + 10, 0});
    t->SetRaycastTarget(true);  // tapping the caption flips the toggle too
    // The root has no graphic of its own, which lets Toggle::Awake fall back to Background's Image
    // as the target graphic.
    go->AddComponent<Toggle>();
    return go;
}

GameObject* UiFactory::CreateSlider(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    GameObject* bg = CreateUiObject("Background", go);
    Stretch(bg);
    bg->AddComponent<Image>()->SetColor({0.8f, 0.8f, 0.8f, 1});
    GameObject* fillArea = CreateUiObject("Fill Area", go);
    Stretch(fillArea);
    GameObject* fill = CreateUiObject("Fill", fillArea);
    Stretch(fill);
    fill->AddComponent<Image>()->SetColor({0.3f, 0.6f, 1, 1});
    GameObject* handleArea = CreateUiObject("Handle Slide Area", go);
    Stretch(handleArea);
    // With the stretched vertical anchors set below, a height of 0 means as tall as the slide
    // area; the width equals the control's height, 40 by default.
    GameObject* handle = Sized(handleArea, "Handle", {size.y, 0});
    RectTransform* hrt = Rt(handle);
    hrt->SetAnchorMin({0, 0});
    hrt->SetAnchorMax({0, 1});
    handle->AddComponent<Image>();
    go->AddComponent<Slider>();
    return go;
}

GameObject* UiFactory::CreateScrollbar(GameObject* parent, std::string name, bool vertical, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    GameObject* area = CreateUiObject("Sliding Area", go);
    Stretch(area);
    GameObject* handle = CreateUiObject("Handle", area);
    Stretch(handle);
    handle->AddComponent<Image>()->SetColor({0.6f, 0.6f, 0.6f, 1});
    auto* bar = go->AddComponent<Scrollbar>();
    bar->SetDirection(vertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight);
    return go;
}

GameObject* UiFactory::CreateScrollView(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>()->SetColor({1, 1, 1, 0.4f});
    GameObject* viewport = CreateUiObject("Viewport", go);
    Stretch(viewport);
    viewport->AddComponent<Image>();
    // Limits hits too: UiRaycaster rejects points outside the mask, so content scrolled out of
    // view takes no taps.
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateUiObject("Content", viewport);
    RectTransform* crt = Rt(content);
    // Anchored along the viewport's top edge with a top-left pivot, so extra height extends
    // downwards. A width delta of 0 matches the viewport; at the default 600 x 800 the content is
    // 1600 high.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0, 1});
    crt->SetSizeDelta({0, size.y * 2});
    GameObject* h = CreateScrollbar(go, "Scrollbar Horizontal", false, {0, 30});
    RectTransform* hrt = Rt(h);
    // Spans the bottom edge: the 0 passed as width means the full parent width, and the bottom
    // pivot keeps the 30 units of height inside the view.
    hrt->SetAnchorMin({0, 0});
    hrt->SetAnchorMax({1, 0});
    hrt->SetPivot({0, 0});
    GameObject* v = CreateScrollbar(go, "Scrollbar Vertical", true, {30, 0});
    RectTransform* vrt = Rt(v);
    // The right-hand pivot keeps this bar inside the view. Created after the horizontal one, it
    // lies on top in the 30 x 30 corner where they cross.
    vrt->SetAnchorMin({1, 0});
    vrt->SetAnchorMax({1, 1});
    vrt->SetPivot({1, 1});
    go->AddComponent<ScrollRect>();
    return go;
}

GameObject* UiFactory::CreateInputField(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>();
    // Created before Text, so typed text is drawn over the placeholder.
    Text* ph = Label(go, "Placeholder", "", TextAnchor::MiddleLeft);
    ph->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    Label(go, "Text", "", TextAnchor::MiddleLeft);
    go->AddComponent<InputField>();
    return go;
}

GameObject* UiFactory::CreateDropdown(GameObject* parent, std::string name, Vec2 size) {
    GameObject* go = Sized(parent, std::move(name), size);
    go->AddComponent<Image>();
    Label(go, "Label", "", TextAnchor::MiddleLeft);
    GameObject* arrow = Sized(go, "Arrow", {size.y * 0.5f, size.y * 0.5f});
    RectTransform* art = Rt(arrow);
    art->SetAnchorMin({1, 0.5f});
    art->SetAnchorMax({1, 0.5f});
    // Moves the arrow in from the right edge by half the height: at 400 x 100 it is 50 x 50 and,
    // with a centred pivot, its middle sits 50 units from the edge.
    art->SetAnchoredPosition({-size.y * 0.5f, 0});
    arrow->AddComponent<Image>()->SetRaycastTarget(false);
    go->AddComponent<Dropdown>();
    return go;
}

}  // namespace engine
