/*
 * Reads object templates from JSON into a tree of nodes and builds live objects from that tree.
 * Parse checks the shape of the document but not whether types, fields or references exist; those
 * come to light in Instantiate. Building takes two passes over the tree: the first creates objects
 * and components, the second sets fields, when references can be resolved. Errors travel as
 * exceptions inside each stage and end as one log line and a null result. Instantiate wraps both
 * passes in a World batch, so a failed tree is discarded before it is woken.
 */
#include "engine/assets/TemplateAsset.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

// Declared ahead because values and entries contain each other: a record value holds a vector of
// entries, and an entry holds a value.
struct TemplateEntry;

// A field value as written, references not yet resolved.
struct TemplateValue {
    // The kind says which of the members below are meaningful; the others keep their defaults.
    enum class Kind { Null, Bool, Number, String, Array, Object, Ref };
    Kind kind = Kind::Null;
    bool b = false;
    double number = 0;
    std::string str;        // String; Ref: the path below the root
    std::string component;  // Ref: the component type, empty for the object
    std::vector<TemplateValue> items;
    std::vector<TemplateEntry> fields;  // a record, in file order
};

// A plain struct rather than std::pair, so that it can be declared before TemplateValue is
// complete. It still unpacks as key and value in structured bindings.
struct TemplateEntry {
    std::string first;
    TemplateValue second;
};

struct TemplatePart {
    std::string type;  // empty for the plain transform
    std::vector<std::pair<std::string, TemplateValue>> fields;
};

// One object of the template. The tree is filled during Parse and is const afterwards, so repeated
// instantiations can share it.
struct TemplateNode {
    std::string name;
    std::string path;  // from the root, root name included: for messages
    bool active = true;
    TemplatePart transform;
    std::vector<TemplatePart> components;
    std::vector<TemplateNode> children;
};

}  // namespace detail

namespace {

using detail::TemplateNode;
using detail::TemplatePart;
using detail::TemplateValue;
using Json = nlohmann::ordered_json;

// Deeper nesting is refused before the recursive readers below could run
// out of stack on a hostile file.
constexpr int kMaxDepth = 128;

// Thrown by the readers and caught in Parse. The path names the object at fault and the text says
// what is wrong with it.
struct ParseError {
    std::string path;
    std::string what;
};

const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "a record";
        case Json::value_t::discarded: return "nothing";
        // Signed, unsigned and floating-point numbers are separate kinds in the library but read
        // the same in a message.
        default: return "a number";
    }
}

// Converts one JSON value and whatever is nested in it. The path and where arguments only serve
// error messages. Depth starts at 1 for a field and grows by one for each list or record entered,
// so a value at depth 129 is refused.
TemplateValue ReadValue(const Json& j, const std::string& path, const std::string& where, int depth) {
    if (depth > kMaxDepth) throw ParseError{path, where + ": nested too deeply"};
    TemplateValue v;
    switch (j.type()) {
        case Json::value_t::null: v.kind = TemplateValue::Kind::Null; break;
        case Json::value_t::boolean:
            v.kind = TemplateValue::Kind::Bool;
            v.b = j.get<bool>();
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            v.kind = TemplateValue::Kind::Number;
            // Numbers of each JSON kind end up as double, so integers beyond 2^53 may lose their
            // last digits.
            v.number = j.get<double>();
            break;
        case Json::value_t::string:
            v.kind = TemplateValue::Kind::String;
            v.str = j.get<std::string>();
            break;
        case Json::value_t::array:
            v.kind = TemplateValue::Kind::Array;
            for (const auto& item : j) v.items.push_back(ReadValue(item, path, where, depth + 1));
            break;
        case Json::value_t::object: {
            // The presence of "$ref" turns a record into a reference. Keys are then limited to the
            // two known ones, and in a plain record any key starting with "$" is an error, so a
            // misspelt reference is not taken for data.
            bool isRef = j.contains("$ref");
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                bool special = !key.empty() && key[0] == '$';
                if (isRef && key != "$ref" && key != "$component")
                    throw ParseError{path, where + ": a reference takes only \"$ref\" and \"$component\", not \"" + key + "\""};
                if (!isRef && special)
                    throw ParseError{path, where + ": \"" + key + "\" outside a reference (\"$ref\" missing)"};
            }
            if (isRef) {
                const Json& ref = j["$ref"];
                if (!ref.is_string()) throw ParseError{path, where + ": \"$ref\" must be a path string"};
                v.kind = TemplateValue::Kind::Ref;
                // The path may be empty, which Resolve takes as the template root itself.
                v.str = ref.get<std::string>();
                if (j.contains("$component")) {
                    const Json& c = j["$component"];
                    if (!c.is_string() || c.get<std::string>().empty())
                        throw ParseError{path, where + ": \"$component\" must be a type name"};
                    v.component = c.get<std::string>();
                }
                break;
            }
            v.kind = TemplateValue::Kind::Object;
            // Json is the ordered variant, so fields keep the order in which the file lists them.
            for (auto it = j.begin(); it != j.end(); ++it)
                v.fields.push_back(detail::TemplateEntry{it.key(), ReadValue(it.value(), path, where, depth + 1)});
            break;
        }
        default: throw ParseError{path, where + ": unreadable value"};
    }
    return v;
}

// Reads a transform or component record. An unknown key is an error, so a typo cannot silently
// drop a setting.
TemplatePart ReadPart(const Json& j, const std::string& path, const char* what, bool typeRequired) {
    if (!j.is_object()) throw ParseError{path, std::string(what) + " must be a record, not " + JsonKind(j)};
    TemplatePart part;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") {
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                throw ParseError{path, std::string(what) + " \"type\" must be a class name"};
            part.type = it.value().get<std::string>();
        } else if (key == "fields") {
            if (!it.value().is_object()) throw ParseError{path, std::string(what) + " \"fields\" must be a record"};
        } else {
            throw ParseError{path, std::string(what) + " has an unknown key \"" + key + "\""};
        }
    }
    if (typeRequired && part.type.empty()) throw ParseError{path, std::string(what) + " needs a \"type\""};
    // Fields are read after the loop because their error messages need the type, and "type" may
    // stand after "fields" in the file.
    std::string label = part.type.empty() ? std::string("Transform") : part.type;
    if (j.contains("fields"))
        for (auto it = j["fields"].begin(); it != j["fields"].end(); ++it)
            part.fields.emplace_back(it.key(),
                                     ReadValue(it.value(), path, "field \"" + it.key() + "\" of " + label, 1));
    return part;
}

// Fills node from j and recurses into its children. The default name applies when the file gives
// none: the asset's name for the root, "GameObject" for a child.
void ReadNode(const Json& j, TemplateNode& node, const std::string& parentPath, const std::string& defaultName,
              int depth) {
    // Until the name has been read, messages locate the object by its default name.
    std::string here = parentPath.empty() ? defaultName : parentPath + "/" + defaultName;
    if (depth > kMaxDepth) throw ParseError{here, "objects nested too deeply"};
    if (!j.is_object()) throw ParseError{here, std::string("an object must be a record, not ") + JsonKind(j)};
    node.name = defaultName;
    // The name is taken before the other keys, wherever it stands, because node.path is built from
    // it and the nested readers report that path.
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw ParseError{here, "\"name\" must be a string"};
        node.name = j["name"].get<std::string>();
    }
    node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") continue;
        if (key == "active") {
            if (!v.is_boolean()) throw ParseError{node.path, "\"active\" must be true or false"};
            node.active = v.get<bool>();
        } else if (key == "transform") {
            node.transform = ReadPart(v, node.path, "the transform", false);
            // Naming the plain type is the same as leaving it out, so Build keeps the transform
            // the object is created with.
            if (node.transform.type == "Transform") node.transform.type.clear();
        } else if (key == "components") {
            if (!v.is_array()) throw ParseError{node.path, "\"components\" must be a list"};
            for (const auto& c : v) node.components.push_back(ReadPart(c, node.path, "a component", true));
        } else if (key == "children") {
            if (!v.is_array()) throw ParseError{node.path, "\"children\" must be a list"};
            // Sized once before filling, so each child is read straight into its final place.
            node.children.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i) ReadNode(v[i], node.children[i], node.path, "GameObject", depth + 1);
        } else {
            throw ParseError{node.path, "unknown key \"" + key + "\""};
        }
    }
}

// Gathers type names from the whole subtree. The set removes repeats and sorts them; a plain
// transform is not included.
void CollectTypes(const TemplateNode& n, std::set<std::string>& out) {
    if (!n.transform.type.empty()) out.insert(n.transform.type);
    for (const auto& c : n.components) out.insert(c.type);
    for (const auto& k : n.children) CollectTypes(k, out);
}

// Carries a build failure out of the recursive Builder to Instantiate, with the path of the
// template node that caused it.
struct InstantiateError {
    std::string path;
    std::string what;
};

// One object as built, beside the node it came from.
struct Built {
    // Points into the template's tree, which has to outlive the builder.
    const TemplateNode* node;
    GameObject* go;
    std::vector<Component*> components;  // parallel to node->components
};

// Serves one instantiation: Build runs once on the root node, then SetFields. It owns none of the
// objects; after a failure, Instantiate removes what was made through root().
class Builder {
public:
    GameObject* Build(const TemplateNode& node, GameObject* parent) {
        GameObject* go = GameObject::Create(node.name, parent);
        // The first object created is the root. It is recorded before anything below can throw on
        // its account, so a partial tree can be found and discarded.
        if (!root_) root_ = go;
        if (!node.active) go->SetActive(false);
        Built b{&node, go, {}};
        if (!node.transform.type.empty()) {
            auto made = TypeRegistry::Create(node.transform.type);
            if (!made) throw InstantiateError{node.path, "unknown transform type \"" + node.transform.type + "\""};
            auto* t = dynamic_cast<Transform*>(made.get());
            if (!t) throw InstantiateError{node.path, "\"" + node.transform.type + "\" is not a transform"};
            // Ownership moves from the component pointer to a transform pointer. Without this
            // release, both would delete the same object.
            made.release();
            go->ReplaceTransform(std::unique_ptr<Transform>(t));
        }
        for (const auto& part : node.components) {
            auto made = TypeRegistry::Create(part.type);
            if (!made) throw InstantiateError{node.path, "unknown component type \"" + part.type + "\""};
            // An object has one transform, given under its own key, so a transform type in the
            // component list is refused.
            if (dynamic_cast<Transform*>(made.get()))
                throw InstantiateError{node.path, "\"" + part.type + "\" is a transform: give it as \"transform\""};
            // Added in file order, so position i here matches position i in the node's components;
            // SetFields relies on that.
            b.components.push_back(go->AttachComponent(std::move(made)));
        }
        // Recorded before the children, so SetFields later handles a parent before its
        // descendants.
        built_.push_back(std::move(b));
        for (const auto& child : node.children) Build(child, go);
        return go;
    }

    // Fields go in once the whole tree exists, so references can point anywhere.
    void SetFields() {
        for (const Built& b : built_) {
            // Asks the object for its transform now, which is the replacement if Build swapped one
            // in. The transform's fields are set before those of the components.
            Apply(*b.node, b.go->transform(), b.node->transform);
            for (size_t i = 0; i < b.components.size(); ++i) Apply(*b.node, b.components[i], b.node->components[i]);
        }
    }

    GameObject* root() const { return root_; }

private:
    // SetField returning false stops the whole instantiation, whether the field is unknown or does
    // not accept the value.
    void Apply(const TemplateNode& node, Component* target, const TemplatePart& part) {
        std::string type = part.type.empty() ? "Transform" : part.type;
        for (const auto& [name, value] : part.fields) {
            FieldValue v = Resolve(node, value, type, name);
            if (!target->SetField(name, v))
                throw InstantiateError{node.path, type + " has no field \"" + name + "\" taking " + KindName(value)};
        }
    }

    // Words a value for the message in Apply; a reference to a component is named by its type.
    static std::string KindName(const TemplateValue& v) {
        switch (v.kind) {
            case TemplateValue::Kind::Null: return "null";
            case TemplateValue::Kind::Bool: return "a boolean";
            case TemplateValue::Kind::Number: return "a number";
            case TemplateValue::Kind::String: return "a string";
            case TemplateValue::Kind::Array: return "a list";
            case TemplateValue::Kind::Object: return "a record";
            case TemplateValue::Kind::Ref: return v.component.empty() ? "an object" : "a " + v.component;
        }
        return "a value";
    }

    // Turns a parsed value into one a component accepts. Lists and records are resolved item by
    // item, so a reference nested inside them also becomes a live pointer.
    FieldValue Resolve(const TemplateNode& node, const TemplateValue& v, const std::string& type,
                       const std::string& field) {
        FieldValue out;
        switch (v.kind) {
            case TemplateValue::Kind::Null: out.kind = FieldValue::Kind::Null; break;
            case TemplateValue::Kind::Bool:
                out.kind = FieldValue::Kind::Bool;
                out.b = v.b;
                break;
            case TemplateValue::Kind::Number:
                out.kind = FieldValue::Kind::Number;
                out.number = v.number;
                break;
            case TemplateValue::Kind::String:
                out.kind = FieldValue::Kind::String;
                out.str = v.str;
                break;
            case TemplateValue::Kind::Array:
                out.kind = FieldValue::Kind::Array;
                for (const auto& item : v.items) out.items.push_back(Resolve(node, item, type, field));
                break;
            case TemplateValue::Kind::Object:
                out.kind = FieldValue::Kind::Object;
                for (const auto& [k, item] : v.fields) out.fields.push_back(FieldEntry{k, Resolve(node, item, type, field)});
                break;
            case TemplateValue::Kind::Ref: {
                // Paths start below the root: in a template whose root is "Shop", the title is
                // "Panel/Title", not "Shop/Panel/Title".
                GameObject* target = v.str.empty() ? root_ : root_->FindChild(v.str);
                std::string where = "field \"" + field + "\" of " + type;
                if (!target)
                    throw InstantiateError{node.path, where + " refers to \"" + v.str + "\", which is not in the template"};
                // The object and path are filled in for component references too, beside the
                // component itself.
                out.object = target;
                out.str = v.str;
                if (v.component.empty()) {
                    out.kind = FieldValue::Kind::ObjectRef;
                    break;
                }
                Component* found = nullptr;
                // "Transform" refers to whichever transform the object has, even one of a replaced
                // type. Other names must equal TypeName exactly, and the first match wins when an
                // object has several.
                if (v.component == "Transform") {
                    found = target->transform();
                } else {
                    for (Component* c : target->components())
                        if (c->TypeName() == v.component) {
                            found = c;
                            break;
                        }
                }
                if (!found)
                    throw InstantiateError{node.path, where + " refers to a " + v.component + " on \"" + v.str +
                                                          "\", which has none"};
                out.kind = FieldValue::Kind::ComponentRef;
                out.component = found;
                break;
            }
        }
        return out;
    }

    GameObject* root_ = nullptr;
    std::vector<Built> built_;
};

}  // namespace

// A template that parses can still fail to instantiate, since types, field names and reference
// targets are not looked up here.
std::shared_ptr<TemplateAsset> TemplateAsset::Parse(AssetOrigin origin, std::string bytes) {
    Json doc = Json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        Log::Errorf("[Template] {}: not valid JSON", origin.source);
        return nullptr;
    }
    auto root = std::make_shared<TemplateNode>();
    try {
        // The root has no parent path, so paths in messages begin with its own name.
        ReadNode(doc, *root, "", origin.name, 0);
    } catch (const ParseError& e) {
        Log::Errorf("[Template] {}: {}: {}", origin.source, e.path, e.what);
        return nullptr;
    }
    return std::make_shared<TemplateAsset>(std::move(origin), std::move(bytes), std::move(root));
}

TemplateAsset::TemplateAsset(AssetOrigin origin, std::string bytes, std::shared_ptr<const TemplateNode> root)
    : Asset(kType, std::move(origin), std::move(bytes)), root_(std::move(root)) {}

TemplateAsset::~TemplateAsset() = default;

// Drops the node tree as well. Afterwards ComponentTypes is empty and Instantiate logs an error
// and returns null.
void TemplateAsset::Release() {
    Asset::Release();
    root_.reset();
}

// Sorted and without repeats. Lists only types the file names explicitly, so an object with
// nothing but a plain transform adds none.
std::vector<std::string> TemplateAsset::ComponentTypes() const {
    std::set<std::string> types;
    if (root_) CollectTypes(*root_, types);
    return {types.begin(), types.end()};
}

// Returns the new root, or null after logging the reason. The tree itself is not changed, so one
// template can be instantiated many times.
GameObject* TemplateAsset::Instantiate(GameObject* parent) const {
    if (!root_) {
        Log::Errorf("[Template] {}: released, cannot be instantiated", source());
        return nullptr;
    }
    if (parent && !parent->IsAlive()) {
        Log::Errorf("[Template] {}: the parent to instantiate under is destroyed", source());
        return nullptr;
    }
    World& world = World::Get();
    Builder builder;
    std::string failure;
    // Each batch begun here has to be ended; the failure and success branches below each call
    // EndBatch once.
    world.BeginBatch();
    try {
        // Built as a scene root and moved under the parent only once complete,
        // so a failure can take the whole tree away at once.
        builder.Build(*root_, nullptr);
        builder.SetFields();
    } catch (const InstantiateError& e) {
        failure = e.path + ": " + e.what;
    } catch (const std::exception& e) {
        // Standard exceptions carry no template path, so the root's name stands in, or "?" if not
        // even the root was created.
        failure = std::string(builder.root() ? builder.root()->name() : "?") + ": " + e.what();
    }
    // Both handlers put ": " into the text, so an empty string reliably means success.
    if (!failure.empty()) {
        world.EndBatch(nullptr);
        Log::Errorf("[Template] {}: {}", source(), failure);
        // Nothing was woken: freeing the tree now runs no hook and leaves no trace.
        if (GameObject* partial = builder.root()) auto discard = world.TakeRoot(partial);
        return nullptr;
    }
    GameObject* root = builder.root();
    // Moved under the parent before the batch ends, so the tree is in its final place when
    // EndBatch receives it.
    if (parent) root->SetParent(parent, false);
    world.EndBatch(root);
    return root;
}

}  // namespace engine
