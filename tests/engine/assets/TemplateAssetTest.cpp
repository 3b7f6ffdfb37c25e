/*
 * Checks both stages of a template's life: JSON text is parsed into a TemplateAsset, which is then
 * instantiated into a tree of objects. Mistakes in the shape of the JSON must fail at parsing,
 * while unknown types, fields and references fail at instantiation, which must then leave no trace
 * in the world. Test components write to one shared event list as their hooks run, so the tests
 * can compare exact hook order and see which fields were already set. The fixture registers those
 * components and empties the list before each test.
 */
#include "engine/assets/TemplateAsset.h"

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// What the probes saw, in order, across one test.
std::vector<std::string>& Events() {
    // The static list outlives a test, so SetUp has to clear it.
    static std::vector<std::string> e;
    return e;
}

// A behaviour with a few template fields. Its creation hook records the
// fields it can see, so a test can tell whether every field (its own and
// those of the objects it refers to) was in place before any hook ran.
class Probe : public Behaviour {
public:
    std::string label;
    double weight = 0;
    GameObject* target = nullptr;
    // Held as the base type because a reference may name a component of any type; Awake casts it
    // to find out whether it is another Probe.
    Component* targetComponent = nullptr;
    std::vector<GameObject*> list;
    // Takes a value of any kind unchanged, so a test can look at the parsed and resolved form
    // itself.
    FieldValue raw;

    // True means the field was taken. Each branch checks the kind as well as the name, so a known
    // name with the wrong kind falls through to the base class just like an unknown one. For
    // example, "weight" given as "heavy" is a string, IsNumber fails, and the base class's refusal
    // becomes the error "Probe has no field "weight" taking a string".
    bool SetField(const std::string& name, const FieldValue& v) override {
        if (name == "label" && v.IsString()) label = v.AsString();
        else if (name == "weight" && v.IsNumber()) weight = v.number;
        else if (name == "target" && v.kind == FieldValue::Kind::ObjectRef) target = v.object;
        else if (name == "targetComponent" && v.kind == FieldValue::Kind::ComponentRef) targetComponent = v.component;
        else if (name == "list" && v.kind == FieldValue::Kind::Array) {
            // References have already been resolved to objects by now, so the pointers are stored
            // in file order.
            for (auto& item : v.items) list.push_back(item.object);
        } else if (name == "raw") raw = v;
        else return Behaviour::SetField(name, v);
        return true;
    }

protected:
    void Awake() override {
        // Builds one line from whatever is set at this moment. A field filled in after the hook
        // would be missing from the text, so comparing the text proves the order.
        std::string seen = "awake " + label;
        if (target) seen += " target=" + target->name();
        // Reads the label of the other probe, not just its address, which shows that the referred
        // component had its own fields before this hook ran.
        if (auto* other = dynamic_cast<Probe*>(targetComponent)) seen += " other.label=" + other->label;
        seen += enabled() ? "" : " disabled";
        Events().push_back(seen);
    }
    // A separate event from Awake, so a behaviour that wakes while disabled can be recognised by
    // its missing "enable" line.
    void OnEnable() override { Events().push_back("enable " + label); }
};

// Carries no fields. In the panel it sits before the Probe on the same object, so finding that
// Probe must go by type and not by position.
class Marker : public Component {};

// A transform of another kind, as the UI's rect transform is.
class WideTransform : public Transform {
public:
    float width = 0;
    // Handles its own field and passes the others on, so "localScale" still works on this kind of
    // transform. Transform's refusal of an unknown name is what produces the error for "size".
    bool SetField(const std::string& name, const FieldValue& v) override {
        if (name == "width" && v.IsNumber()) {
            width = v.AsFloat();
            return true;
        }
        return Transform::SetField(name, v);
    }
};

// The name has two uses: it is the root's name when the JSON gives none, and it forms the source
// path. The default yields "ui/Panels/Panel.json", which the failure tests look for in the log.
std::shared_ptr<TemplateAsset> Parse(const std::string& json, const std::string& name = "Panel") {
    return TemplateAsset::Parse({name, "Panels/" + name + ".json", "ui/Panels/" + name + ".json"}, json);
}

class TemplateAssetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineComponents();
        TypeRegistry::Register<Probe>("Probe");
        TypeRegistry::Register<Marker>("Marker");
        TypeRegistry::Register<WideTransform>("WideTransform");
        // Cleared last, so each test starts with an empty record whatever ran before it.
        Events().clear();
    }
};

// The tree shared by most tests, whose expected events and counts depend on its exact content. A
// "$ref" path starts below the root and leaves out the root's name, so "Top/Close" is a grandchild
// and "" is the root itself. The root's probe refers forward to objects that come later in the
// file. "Hidden" is an inactive object with an enabled probe, while "Off" is an active object with
// a disabled one; the two must behave differently when hooks run.
const char* kPanel = R"({
  "name": "ShopPanel",
  "transform": { "fields": { "localPosition": [5, 6, 0] } },
  "components": [
    { "type": "Probe", "fields": { "label": "root", "weight": 2.5,
                                   "target": { "$ref": "Top/Close" },
                                   "targetComponent": { "$ref": "Top/Close", "$component": "Probe" },
                                   "list": [ { "$ref": "" }, { "$ref": "Top" } ],
                                   "raw": { "a": 1, "nested": [ true, null, { "$ref": "Hidden", "$component": "Transform" } ] } } }
  ],
  "children": [
    { "name": "Top",
      "transform": { "type": "WideTransform", "fields": { "width": 300, "localScale": [2, 2, 1] } },
      "children": [
        { "name": "Close", "components": [ { "type": "Marker" },
                                           { "type": "Probe", "fields": { "label": "close" } } ] }
      ] },
    { "name": "Hidden", "active": false,
      "components": [ { "type": "Probe", "fields": { "label": "hidden" } } ] },
    { "name": "Off", "components": [ { "type": "Probe", "fields": { "label": "off", "enabled": false } } ] }
  ]
})";

TEST_F(TemplateAssetTest, BuildsTheTreeWithTransformsComponentsAndFields) {
    auto t = Parse(kPanel);
    ASSERT_NE(t, nullptr);
    GameObject* root = t->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "ShopPanel");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->GetChild(0)->name(), "Top");
    EXPECT_EQ(root->GetChild(1)->name(), "Hidden");
    EXPECT_EQ(root->GetChild(2)->name(), "Off");
    EXPECT_FALSE(root->FindChild("Hidden")->activeSelf());
    EXPECT_TRUE(root->FindChild("Top/Close")->activeSelf());
    EXPECT_EQ(root->transform()->localPosition(), Vec3(5, 6, 0));

    // The cast succeeds only if the object was built with the named transform type in place of the
    // plain one.
    auto* wide = dynamic_cast<WideTransform*>(root->FindChild("Top")->transform());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 300);
    EXPECT_EQ(wide->localScale(), Vec3(2, 2, 1));

    auto* probe = root->GetComponent<Probe>();
    GameObject* close = root->FindChild("Top/Close");
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->weight, 2.5);
    EXPECT_EQ(probe->target, close);
    // The reference names a type on an object holding two components, and must give the Probe, not
    // the Marker listed first.
    EXPECT_EQ(probe->targetComponent, close->GetComponent<Probe>());
    EXPECT_EQ(probe->list, (std::vector<GameObject*>{root, root->FindChild("Top")}));
    // Records keep their keys in file order; references inside resolve too.
    ASSERT_EQ(probe->raw.kind, FieldValue::Kind::Object);
    // Record fields are a sequence of key and value pairs, so they can be checked by index.
    ASSERT_EQ(probe->raw.fields.size(), 2u);
    EXPECT_EQ(probe->raw.fields[0].first, "a");
    EXPECT_EQ(probe->raw.fields[1].first, "nested");
    const FieldValue& nested = probe->raw.fields[1].second;
    ASSERT_EQ(nested.items.size(), 3u);
    EXPECT_EQ(nested.items[0].kind, FieldValue::Kind::Bool);
    EXPECT_EQ(nested.items[1].kind, FieldValue::Kind::Null);
    EXPECT_EQ(nested.items[2].kind, FieldValue::Kind::ComponentRef);
    // "Transform" as a component name gives the object's own transform, although the template
    // never lists it among the components.
    EXPECT_EQ(nested.items[2].component, root->FindChild("Hidden")->transform());

    EXPECT_FALSE(root->FindChild("Off")->GetComponent<Probe>()->enabled());
}

TEST_F(TemplateAssetTest, CreationHooksRunInsideTheCallAfterEveryField) {
    auto t = Parse(kPanel);
    GameObject* root = t->Instantiate();
    ASSERT_NE(root, nullptr);
    // Tree order; each hook already sees its own fields and the fields of what
    // it refers to; the inactive object waits; the disabled one wakes without
    // being enabled.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "awake root target=Close other.label=close",
                            "enable root",
                            "awake close",
                            "enable close",
                            "awake off disabled",
                        }));
    Events().clear();
    // Activating the object runs both held-back hooks at once, again without a frame step.
    root->FindChild("Hidden")->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake hidden", "enable hidden"}));
}

TEST_F(TemplateAssetTest, InstantiatesUnderAParentKeepingLocalPlacement) {
    GameObject* layer = GameObject::Create("Layer");
    layer->transform()->SetLocalPosition({100, 200, 0});
    // The parent is moved and scaled before instantiation, so a template that kept its world
    // placement instead of its local one would show different numbers below.
    layer->transform()->SetLocalScale({2, 2, 1});
    auto t = Parse(kPanel);
    GameObject* a = t->Instantiate(layer);
    GameObject* b = t->Instantiate(layer);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // each call makes its own tree
    EXPECT_EQ(a->parent(), layer);
    EXPECT_EQ(layer->childCount(), 2);
    EXPECT_EQ(a->transform()->localPosition(), Vec3(5, 6, 0));
    // The parent's scale applies to the local offset before its position is added: 100 + 2 * 5 =
    // 110 and 200 + 2 * 6 = 212.
    EXPECT_EQ(a->transform()->position(), Vec3(110, 212, 0));
    EXPECT_EQ(a->GetComponent<Probe>()->target, a->FindChild("Top/Close"));
    // References are resolved for each copy, so the second tree must point into itself and not
    // into the first.
    EXPECT_EQ(b->GetComponent<Probe>()->target, b->FindChild("Top/Close"));
    // Neither copy may stay behind as a top-level object once it has a parent.
    EXPECT_EQ(World::Get().Roots(), std::vector<GameObject*>{layer});
}

TEST_F(TemplateAssetTest, UnderAnInactiveParentNothingWakesUntilItIsActivated) {
    GameObject* layer = GameObject::Create("Layer");
    // The layer must be inactive before Instantiate is called; otherwise the hooks would run
    // inside that call.
    layer->SetActive(false);
    GameObject* root = Parse(kPanel)->Instantiate(layer);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Events().empty());
    layer->SetActive(true);
    // The first event shows that fields and references set earlier are still in place when the
    // delayed wake comes.
    EXPECT_EQ(Events().front(), "awake root target=Close other.label=close");
}

TEST_F(TemplateAssetTest, TheRootIsNamedAfterTheFileWhenUnnamed) {
    GameObject* root = Parse(R"({"children":[{}]})", "UIEffect1")->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "UIEffect1");
    // The file name is for the root only; an unnamed child gets the general default name.
    EXPECT_EQ(root->GetChild(0)->name(), "GameObject");
}

// One template that parses but cannot be built. The label becomes part of the test's name,
// objectPath is the object the error must name, and problem is a piece of the message text.
struct FailureCase {
    const char* label;
    const char* json;
    const char* objectPath;
    const char* problem;
};

class TemplateFailure : public TemplateAssetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TemplateFailure, NamesFileAndObjectAndLeavesNothingBehind) {
    const auto& c = GetParam();
    GameObject* layer = GameObject::Create("Layer");
    // Counted after the layer exists, so its own components belong to the baseline that the count
    // must return to.
    size_t components = World::Get().ComponentCount();
    auto t = Parse(c.json);
    // Parsing has to succeed here: types, fields and references are only checked when the tree is
    // built.
    ASSERT_NE(t, nullptr);
    LogCapture log;
    EXPECT_EQ(t->Instantiate(layer), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("ui/Panels/Panel.json"), std::string::npos) << line;
    // The path is searched for with ": " on both sides, so an error about "Shop/Top" cannot pass
    // for one about "Shop".
    EXPECT_NE(line.find(std::string(": ") + c.objectPath + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    // Nothing built survives, not even as a dead object, and no hook ran.
    EXPECT_EQ(layer->childCount(), 0);
    EXPECT_EQ(World::Get().Roots(), std::vector<GameObject*>{layer});
    // Destroyed objects are flushed before counting, so the comparison covers components of the
    // half-built tree that were waiting for removal.
    World::Get().FlushDestroyed();
    EXPECT_EQ(World::Get().ComponentCount(), components);
    EXPECT_TRUE(Events().empty());
    // The layer keeps working, and so does a later good instantiation.
    EXPECT_NE(Parse(R"({"name":"Ok"})")->Instantiate(layer), nullptr);
}

// In the first case a valid Probe comes before the unknown type, so there is already something to
// undo when the failure comes. RefIncludingTheRootName uses "Shop/Top" where "Top" alone would
// resolve, since paths start below the root. The last argument names each test after its label, so
// labels must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFailure,
    ::testing::Values(
        FailureCase{"UnknownComponent",
                    R"({"name":"Shop","children":[{"name":"Top","components":[{"type":"Probe"},{"type":"Nope"}]}]})",
                    "Shop/Top", "unknown component type \"Nope\""},
        FailureCase{"UnknownTransform", R"({"name":"Shop","transform":{"type":"RoundTransform"}})", "Shop",
                    "unknown transform type \"RoundTransform\""},
        FailureCase{"NotATransform", R"({"name":"Shop","transform":{"type":"Probe"}})", "Shop",
                    "\"Probe\" is not a transform"},
        FailureCase{"TransformAsComponent", R"({"name":"Shop","components":[{"type":"WideTransform"}]})", "Shop",
                    "is a transform"},
        FailureCase{"UnknownField",
                    R"({"name":"Shop","children":[{"name":"A","components":[{"type":"Probe","fields":{"colour":1}}]}]})",
                    "Shop/A", "Probe has no field \"colour\""},
        FailureCase{"FieldOfWrongKind",
                    R"({"name":"Shop","components":[{"type":"Probe","fields":{"weight":"heavy"}}]})", "Shop",
                    "Probe has no field \"weight\" taking a string"},
        FailureCase{"UnknownTransformField", R"({"name":"Shop","transform":{"fields":{"size":[1,2]}}})", "Shop",
                    "Transform has no field \"size\""},
        FailureCase{"BrokenObjectRef",
                    R"({"name":"Shop","children":[{"name":"Top","components":[{"type":"Probe","fields":{"target":{"$ref":"Top/Gone"}}}]}]})",
                    "Shop/Top", "field \"target\" of Probe refers to \"Top/Gone\", which is not in the template"},
        FailureCase{"RefIncludingTheRootName",
                    R"({"name":"Shop","children":[{"name":"Top"}],"components":[{"type":"Probe","fields":{"target":{"$ref":"Shop/Top"}}}]})",
                    "Shop", "refers to \"Shop/Top\""},
        FailureCase{"BrokenComponentRef",
                    R"({"name":"Shop","children":[{"name":"Top"}],"components":[{"type":"Probe","fields":{"targetComponent":{"$ref":"Top","$component":"Probe"}}}]})",
                    "Shop", "refers to a Probe on \"Top\", which has none"},
        FailureCase{"BrokenRefInsideAList",
                    R"({"name":"Shop","components":[{"type":"Probe","fields":{"list":[{"$ref":""},{"$ref":"X"}]}}]})",
                    "Shop", "refers to \"X\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TemplateAssetTest, AnEnabledSwitchInTheFieldsDoesNotWakeTheComponentEarly) {
    // Switching a behaviour off while its fields go in must not run its
    // creation hook before the rest of the tree is ready.
    auto t = Parse(R"({"components":[{"type":"Probe","fields":{"enabled":false,"label":"late",
                                       "target":{"$ref":"Child"}}}],
                        "children":[{"name":"Child"}]})");
    ASSERT_NE(t->Instantiate(), nullptr);
    // "enabled" comes first in the file, yet the single event contains the label and the target
    // that follow it. The missing "enable" line shows that the behaviour stayed off.
    EXPECT_EQ(Events(), std::vector<std::string>{"awake late target=Child disabled"});
}

TEST_F(TemplateAssetTest, MalformedFilesAreRejectedWhenRead) {
    struct Case {
        const char* json;
        // The object's path as far as it could be worked out. Text that is not JSON has no
        // objects, so only the file is named; a root without a usable name goes by the file's
        // name, "Panel".
        const char* where;
        const char* problem;
    } cases[] = {
        {"{ not json", "ui/Panels/Panel.json", "not valid JSON"},
        {R"([])", "Panel", "must be a record"},
        {R"({"name":"Shop","childs":[]})", "Shop", "unknown key \"childs\""},
        {R"({"name":"Shop","active":"yes"})", "Shop", "\"active\" must be true or false"},
        {R"({"name":7})", "Panel", "\"name\" must be a string"},
        {R"({"name":"Shop","children":[{"name":"A","components":[{"fields":{}}]}]})", "Shop/A", "needs a \"type\""},
        {R"({"name":"Shop","components":[{"type":"Probe","field":{}}]})", "Shop", "unknown key \"field\""},
        {R"({"name":"Shop","components":[{"type":"Probe","fields":{"target":{"$ref":"A","x":1}}}]})", "Shop",
         "a reference takes only"},
        {R"({"name":"Shop","components":[{"type":"Probe","fields":{"target":{"$ref":3}}}]})", "Shop",
         "\"$ref\" must be a path string"},
        {R"({"name":"Shop","components":[{"type":"Probe","fields":{"target":{"$component":"Probe"}}}]})", "Shop",
         "\"$ref\" missing"},
        {R"({"name":"Shop","children":{}})", "Shop", "\"children\" must be a list"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The result must already be null from parsing, before anything is instantiated.
        EXPECT_EQ(Parse(c.json), nullptr) << c.json;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.json;
        const std::string& line = log.Lines().back().text;
        EXPECT_NE(line.find("ui/Panels/Panel.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
}

TEST_F(TemplateAssetTest, HostileNestingIsRefusedNotRecursedInto) {
    // Both strings are balanced, valid JSON, so only their depth can be the reason for refusal.
    // One nests child objects and the other nests lists inside a field value, because each kind of
    // nesting needs its own limit check.
    std::string deepObjects = R"({"children":[)";
    std::string deepValues = R"({"components":[{"type":"Probe","fields":{"raw":)";
    for (int i = 0; i < 5000; ++i) {
        deepObjects += R"({"children":[)";
        deepValues += "[";
    }
    for (int i = 0; i < 5000; ++i) {
        deepObjects += "]}";
        deepValues += "]";
    }
    deepObjects += "]}";
    // Closes, in order, the fields, the component, the component list and the root.
    deepValues += "}}]}";
    for (const auto& json : {deepObjects, deepValues}) {
        LogCapture log;
        EXPECT_EQ(Parse(json), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "nested too deeply"));
    }
}

TEST_F(TemplateAssetTest, ListsTheTypesItNames) {
    auto t = Parse(kPanel);
    // The list is sorted and free of repeats: Probe is used on four objects but appears once. It
    // includes the named transform type, but not "Transform", which occurs only inside a
    // reference.
    EXPECT_EQ(t->ComponentTypes(), (std::vector<std::string>{"Marker", "Probe", "WideTransform"}));
}

}  // namespace
