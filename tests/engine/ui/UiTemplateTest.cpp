/*
 * Builds a shop panel from a JSON template and checks that it works as a live UI, then breaks the
 * same JSON in several ways and checks that building it fails. The JSON is parsed into a template,
 * which creates the objects and components under the canvas and links their references. Component
 * types must be registered first, because the JSON refers to them by name. The good panel is then
 * laid out for a frame and clicked, while the broken ones must return null, log an error and leave
 * the canvas empty.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

// Each "$ref" is a path from the panel's root, not from the object holding it: Tab1 names its own
// child as "Tabs/Tab1/Mark". A reference may point to an object that comes later in the text, as
// List does with its content. UiTemplateErrors edits this text by exact match, so changing the
// spacing or the order of keys can stop its snippets from being found.
const char* kShop = R"({
  "name": "Shop",
  "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
  "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
  "children": [
    {"name": "Tabs",
     "transform": {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [800, 100]}},
     "components": [
       {"type": "ToggleGroup", "fields": {"allowSwitchOff": false}},
       {"type": "HorizontalLayoutGroup", "fields": {"spacing": 20, "childControlWidth": true, "padding": [10, 10, 0, 0]}}],
     "children": [
       {"name": "Tab1", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image"},
                       {"type": "Toggle", "fields": {"isOn": true, "group": {"$ref": "Tabs", "$component": "ToggleGroup"},
                                                     "graphic": {"$ref": "Tabs/Tab1/Mark", "$component": "Image"}}}],
        "children": [{"name": "Mark", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Image", "fields": {"color": "#00FF00", "raycastTarget": false}}]}]},
       {"name": "Tab2", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image"},
                       {"type": "Toggle", "fields": {"group": {"$ref": "Tabs", "$component": "ToggleGroup"}}}]}]},
    {"name": "Buy",
     "transform": {"type": "RectTransform", "fields": {"anchoredPosition": [0, -600], "sizeDelta": [300, 120]}},
     "components": [{"type": "Image", "fields": {"sprite": "ui/Btn", "color": [1, 0.8, 0, 1], "type": "Sliced"}},
                    {"type": "Button", "fields": {"targetGraphic": {"$ref": "Buy", "$component": "Image"},
                                                  "colors": {"disabledColor": [0.5, 0.5, 0.5, 1]}}}],
     "children": [{"name": "Label",
                   "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                   "components": [{"type": "RichText", "fields": {"text": "<b>买</b>", "fontSize": 40,
                                                                   "alignment": "MiddleCenter", "raycastTarget": false}}]}]},
    {"name": "List",
     "transform": {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
     "components": [{"type": "ScrollRect", "fields": {"content": {"$ref": "List/Viewport/Content", "$component": "Transform"},
                                                       "viewport": {"$ref": "List/Viewport"}, "horizontal": false,
                                                       "movementType": "Clamped"}}],
     "children": [{"name": "Viewport",
                   "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                   "components": [{"type": "Image"}, {"type": "RectMask2D"}],
                   "children": [{"name": "Content",
                                 "transform": {"type": "RectTransform",
                                               "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}},
                                 "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "childForceExpandHeight": false}},
                                                {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                                 "children": [
                                   {"name": "A", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [0, 300]}}},
                                   {"name": "B", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [0, 300]}}}]}]}]}
  ]
})";

// The good panel and the broken ones pass through here under the same names, so only the JSON
// differs between tests.
std::shared_ptr<TemplateAsset> Parse(const std::string& json) {
    return TemplateAsset::Parse({"Shop", "Panels/Shop.json", "ui/Panels/Shop.json"}, json);
}

class UiTemplate : public UiTest {
protected:
    // The engine is set up first, then the component types, and both before a test instantiates a
    // template. This runs again for each test.
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiComponents();
    }
};

TEST_F(UiTemplate, AShopPanelLoadsWithItsReferencesAndWorks) {
    auto t = Parse(kShop);
    ASSERT_NE(t, nullptr);
    GameObject* shop = t->Instantiate(canvas_);
    ASSERT_NE(shop, nullptr);
    Frames(1);

    EXPECT_FLOAT_EQ(shop->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    auto* buy = shop->FindChild("Buy")->GetComponent<Image>();
    EXPECT_EQ(buy->sprite().name(), "ui/Btn");
    EXPECT_EQ(buy->type(), Image::Type::Sliced);
    // The bold tags are consumed, leaving the bare character. at(0) throws if there are no runs
    // instead of reading past the end.
    EXPECT_EQ(shop->FindChild("Buy/Label")->GetComponent<RichText>()->runs().at(0).text, "买");
    auto* tab1 = shop->FindChild("Tabs/Tab1")->GetComponent<Toggle>();
    auto* tab2 = shop->FindChild("Tabs/Tab2")->GetComponent<Toggle>();
    // Comparing pointers shows that the references were linked to the objects of this very panel.
    EXPECT_EQ(tab1->group(), shop->FindChild("Tabs")->GetComponent<ToggleGroup>());
    EXPECT_EQ(tab1->graphic(), shop->FindChild("Tabs/Tab1/Mark")->GetComponent<Image>());
    // The row lays the tabs out: (800 - 10 - 10 - 20) / 2 each.
    EXPECT_FLOAT_EQ(Rt(tab2->gameObject())->rect().width, 380);
    // The content fits its two rows.
    auto* scroll = shop->FindChild("List")->GetComponent<ScrollRect>();
    // The template asks for this one by the component name "Transform", although the object
    // carries a RectTransform, so the more general name has to match as well.
    ASSERT_NE(scroll->content(), nullptr);
    // 300 + 10 + 300: the two row heights and the spacing. The template gives the content no
    // height of its own; the ContentSizeFitter supplies it.
    EXPECT_FLOAT_EQ(scroll->content()->rect().height, 610);

    UiTestDriver ui;
    int bought = 0;
    shop->FindChild("Buy")->GetComponent<Button>()->onClick.AddListener([&] { ++bought; });
    // Buy spans y -660 to -540 and List -200 to 200, so nothing of the list lies over the button.
    // The label does, but its raycastTarget is off.
    ASSERT_TRUE(ui.Click("Canvas/Shop/Buy"));
    EXPECT_EQ(bought, 1);
    ASSERT_TRUE(ui.Click("Canvas/Shop/Tabs/Tab2"));
    EXPECT_FALSE(tab1->isOn());
    EXPECT_TRUE(tab2->isOn());
    // Tab1 started on from the template. Clicking Tab2 switches it off through the group, and its
    // mark must fade out with it.
    EXPECT_EQ(tab1->graphic()->rendererColor().a, 0);

    shop->FindChild("Buy")->GetComponent<Button>()->SetInteractable(false);
    Frames(1);
    // This is exactly the disabledColor from the template. Neither the image's own colour (1, 0.8,
    // 0) nor the panel's alpha of 0.5 is mixed into it.
    EXPECT_EQ(buy->rendererColor(), (Color{0.5f, 0.5f, 0.5f, 1}));  // the disabled tint
}

// An edit to kShop: the first occurrence of "from" is replaced by "to", and "logged" must then
// appear in an error line.
struct BadField {
    const char* name;
    const char* from;
    const char* to;
    const char* logged;
};

class UiTemplateErrors : public UiTemplate, public ::testing::WithParamInterface<BadField> {};

TEST_P(UiTemplateErrors, AFieldTheComponentRefusesFailsTheTemplate) {
    const BadField& c = GetParam();
    std::string json = kShop;
    size_t at = json.find(c.from);
    // Stops the test if the snippet is no longer in kShop. Otherwise the unchanged, valid panel
    // would be instantiated.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string(c.from).size(), c.to);
    auto t = Parse(json);
    // The edited text is still well-formed JSON, so parsing succeeds. Fields are checked against
    // their components only on Instantiate.
    ASSERT_NE(t, nullptr);
    LogCapture log;
    EXPECT_EQ(t->Instantiate(canvas_), nullptr);
    // The message shows the last captured line. The test for an empty log is needed because back()
    // on an empty container is undefined.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // A failed build must also remove whatever it had already created, not just return null.
    EXPECT_EQ(canvas_->childCount(), 0);
}

// The misspelled enum value is looked for by the object's path, Shop/Buy, the others by the
// field's name. The last snippet matches Tab2 alone, since Tab1's fields begin with "isOn". It
// points the group at Buy, which has no ToggleGroup.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTemplateErrors,
    ::testing::Values(BadField{"MisspelledField", "\"spacing\": 20", "\"spacingg\": 20", "spacingg"},
                      BadField{"WrongKind", "\"fontSize\": 40", "\"fontSize\": \"big\"", "fontSize"},
                      BadField{"UnknownEnumName", "\"type\": \"Sliced\"", "\"type\": \"Sliceed\"", "Shop/Buy"},
                      BadField{"ReferenceOfTheWrongKind",
                               R"("fields": {"group": {"$ref": "Tabs", "$component": "ToggleGroup"}}})",
                               R"("fields": {"group": {"$ref": "Buy"}}})", "group"}),
    [](const auto& i) { return std::string(i.param.name); });

// Uses no fixture, so it registers the types itself. A new component is covered only once its name
// is added to this list, and the first name that cannot be created ends the test and is printed.
TEST(UiRegistration, EveryComponentIsRegisteredByItsName) {
    RegisterUiComponents();
    for (const char* name : {"RectTransform", "Canvas", "GraphicRaycaster", "CanvasGroup", "RectMask2D", "Image", "RawImage",
                             "Text", "RichText", "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "ScrollRect",
                             "InputField", "Dropdown", "EventTrigger", "EventSystem", "VerticalLayoutGroup",
                             "HorizontalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "LayoutElement"}) {
        auto c = TypeRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
