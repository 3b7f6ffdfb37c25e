#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class GameObject;

namespace detail {
struct TemplateNode;
}

// An object tree described in JSON (a ".json" file in an archive or in the
// built-in resource folder), made into live objects by Instantiate.
//
// Each object is a JSON object; every key is optional:
//
//   {
//     "name": "ShopPanel",
//     "active": true,
//     "transform": { "type": "RectTransform",
//                    "fields": { "anchoredPosition": [0, 120], "sizeDelta": [300, 80] } },
//     "components": [
//       { "type": "Image", "fields": { "color": "#FFCC00" } },
//       { "type": "ShopPanel", "fields": { "closeButton": { "$ref": "Top/Close", "$component": "Button" },
//                                          "content": { "$ref": "List/Viewport/Content" } } }
//     ],
//     "children": [ { "name": "Top", "children": [ { "name": "Close" } ] } ]
//   }
//
// - "name": the object's name; the root defaults to the file's asset name, the
//   others to "GameObject".
// - "active": the object's own active flag (default true).
// - "transform": the kind of transform ("type", a Transform class of the type
//   registry; default the plain "Transform") and its fields.
// - "components": attached in order; "type" is a class name of the type
//   registry, "fields" are handed to Component::SetField in file order.
// - "children": in order.
// Field values map to FieldValue: null, true/false, numbers, strings, lists
// and records (in file order). A record {"$ref": PATH} is a reference to
// another object of the same template, PATH being its path below the root
// ("" for the root itself, "Top/Close" for a grandchild): it arrives as
// Kind::ObjectRef. With "$component": TYPE it arrives as Kind::ComponentRef
// to that object's first component of the type ("Transform" names the
// object's transform whatever its kind). References may sit inside lists and
// records. Any other key is an error, so a typo never passes unnoticed.
class TemplateAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::Template;

    // Reads a template; null with an error naming the source and object path
    // when the JSON or its shape is wrong.
    static std::shared_ptr<TemplateAsset> Parse(AssetOrigin origin, std::string bytes);

    // Builds the tree under `parent` (a scene root when null), keeping the
    // template's local placement. Every object, component and field exists
    // before any creation hook runs; the hooks then run inside this call, in
    // tree order (objects that start inactive wake on their first
    // activation). An unknown type, a field the component refuses or a
    // reference that leads nowhere is logged as an error naming the file and
    // the object path, and gives null with nothing left behind.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Every transform and component type the template names, sorted, once each.
    std::vector<std::string> ComponentTypes() const;

    void Release() override;

    TemplateAsset(AssetOrigin origin, std::string bytes, std::shared_ptr<const detail::TemplateNode> root);
    ~TemplateAsset() override;

private:
    std::shared_ptr<const detail::TemplateNode> root_;
};

}  // namespace engine
