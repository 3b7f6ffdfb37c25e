// Builds the panel templates of the "ui" archive from the shared templates
// and the palette, so that every panel draws its buttons, cards, frames,
// bars, tabs and badges from one set of pieces and one set of colours.
//
//   expand-ui <assets/ui> <palette.json> <output folder>
//
// Every template below <assets/ui> is written to the same relative path under
// the output folder (which the pack step lays over assets/ui), with:
//  - "use": "Name" on any object: the object starts as a copy of the shared
//    template "Name" (the template file of that asset name anywhere below
//    assets/ui, itself expanded first); what the object says is then laid
//    over it: "name" and "active" replace, "transform" and component
//    "fields" are merged field by field (a component is matched by its
//    "type"; new ones are appended), children are matched by "name" and
//    merged the same way (new ones are appended), and "remove" lists the
//    template's children to leave out. References ("$ref") inside the
//    template are made relative to the object's place in the file.
//  - every object with a "Button" gets a "GreyedLook" (unless it names one
//    itself) with the palette's "disabledFill" and "disabledInk", so any
//    button that cannot be used is drawn greyed as a whole.
//  - palette colours: a string "$name" (or "$name@AA" with a two-digit hex
//    alpha) anywhere is the palette's colour of that name.
// Anything wrong (unknown template or colour, a loop of templates, bad JSON)
// stops the build with a message naming the file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct Failure {
    std::string message;
};

std::map<std::string, fs::path> g_files;       // asset name → file
std::map<std::string, Json> g_expanded;        // asset name → expanded root
std::set<std::string> g_inProgress;
Json g_palette;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json ParseFile(const fs::path& p) {
    try {
        return Json::parse(ReadAll(p));
    } catch (const std::exception& e) {
        throw Failure{p.string() + ": " + e.what()};
    }
}

// "$name" or "$name@AA" → "#RRGGBB[AA]".
void ApplyPalette(Json& v, const std::string& where) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() < 2 || s[0] != '$') return;
        std::string name = s.substr(1), alpha;
        if (auto at = name.find('@'); at != std::string::npos) {
            alpha = name.substr(at + 1);
            name = name.substr(0, at);
        }
        if (!g_palette.contains(name)) throw Failure{where + ": no colour \"" + name + "\" in the palette"};
        std::string c = g_palette[name].get<std::string>();
        if (!alpha.empty()) {
            if (alpha.size() != 2) throw Failure{where + ": alpha of \"" + s + "\" must be two hex digits"};
            c = c.substr(0, 7) + alpha;
        }
        v = c;
    } else if (v.is_array() || v.is_object()) {
        for (auto& item : v) ApplyPalette(item, where);
    }
}

// References of a template's own objects, once it sits at `prefix`.
void PrefixRefs(Json& v, const std::string& prefix) {
    if (v.is_object()) {
        if (v.contains("$ref") && v["$ref"].is_string()) {
            std::string r = v["$ref"].get<std::string>();
            v["$ref"] = r.empty() ? prefix : prefix + "/" + r;
        }
        for (auto& [k, item] : v.items()) PrefixRefs(item, prefix);
    } else if (v.is_array()) {
        for (auto& item : v) PrefixRefs(item, prefix);
    }
}

void MergeFields(Json& base, const Json& over) {
    for (auto& [k, v] : over.items()) base[k] = v;
}

Json ExpandNode(const Json& node, const std::string& path, const std::string& file);

// Lays `over` (already free of "use") over `base`.
void Merge(Json& base, const Json& over, const std::string& path, const std::string& file) {
    for (auto& [key, v] : over.items()) {
        if (key == "name" || key == "active") {
            base[key] = v;
        } else if (key == "transform") {
            if (!base.contains("transform")) {
                base["transform"] = v;
                continue;
            }
            if (v.contains("type")) base["transform"]["type"] = v["type"];
            if (v.contains("fields")) {
                if (!base["transform"].contains("fields")) base["transform"]["fields"] = Json::object();
                MergeFields(base["transform"]["fields"], v["fields"]);
            }
        } else if (key == "components") {
            if (!base.contains("components")) base["components"] = Json::array();
            std::set<size_t> matched;
            for (const auto& comp : v) {
                bool done = false;
                for (size_t i = 0; i < base["components"].size() && !done; ++i) {
                    Json& b = base["components"][i];
                    if (matched.count(i) || b.value("type", "") != comp.value("type", "")) continue;
                    matched.insert(i);
                    if (comp.contains("fields")) {
                        if (!b.contains("fields")) b["fields"] = Json::object();
                        MergeFields(b["fields"], comp["fields"]);
                    }
                    done = true;
                }
                if (!done) {
                    base["components"].push_back(comp);
                    matched.insert(base["components"].size() - 1);
                }
            }
        } else if (key == "children") {
            if (!base.contains("children")) base["children"] = Json::array();
            for (const auto& child : v) {
                const std::string name = child.value("name", "");
                const std::string childPath = path.empty() ? name : path + "/" + name;
                Json* target = nullptr;
                for (auto& b : base["children"])
                    if (!name.empty() && b.value("name", "") == name) target = &b;
                if (target && !child.contains("use")) {
                    Merge(*target, child, childPath, file);
                } else if (target) {
                    *target = ExpandNode(child, childPath, file);
                } else {
                    base["children"].push_back(ExpandNode(child, childPath, file));
                }
            }
        } else if (key == "remove") {
            for (const auto& gone : v) {
                auto& kids = base["children"];
                for (size_t i = 0; i < kids.size(); ++i)
                    if (kids[i].value("name", "") == gone.get<std::string>()) {
                        kids.erase(i);
                        break;
                    }
            }
        } else if (key != "use") {
            base[key] = v;
        }
    }
}

const Json& ExpandedTemplate(const std::string& name, const std::string& from);

// A node with its "use" (and its children's) resolved.
Json ExpandNode(const Json& node, const std::string& path, const std::string& file) {
    if (!node.is_object()) throw Failure{file + ": object " + path + " is not a JSON object"};
    Json out;
    if (node.contains("use")) {
        out = ExpandedTemplate(node["use"].get<std::string>(), file);
        if (!path.empty()) PrefixRefs(out, path);
        Merge(out, node, path, file);
        return out;
    }
    out = node;
    if (out.contains("children")) {
        Json kids = Json::array();
        for (const auto& child : node["children"]) {
            const std::string name = child.value("name", "");
            kids.push_back(ExpandNode(child, path.empty() ? name : path + "/" + name, file));
        }
        out["children"] = kids;
    }
    return out;
}

const Json& ExpandedTemplate(const std::string& name, const std::string& from) {
    if (auto it = g_expanded.find(name); it != g_expanded.end()) return it->second;
    auto f = g_files.find(name);
    if (f == g_files.end()) throw Failure{from + ": no shared template \"" + name + "\""};
    if (g_inProgress.count(name)) throw Failure{from + ": the template \"" + name + "\" uses itself"};
    g_inProgress.insert(name);
    Json root = ExpandNode(ParseFile(f->second), "", f->second.string());
    g_inProgress.erase(name);
    return g_expanded.emplace(name, std::move(root)).first->second;
}

void AddGreyedLooks(Json& node) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
        bool button = false, look = false;
        for (const auto& c : node["components"]) {
            const std::string type = c.is_object() ? c.value("type", "") : "";
            button = button || type == "Button";
            look = look || type == "GreyedLook";
        }
        if (button && !look)
            node["components"].push_back(
                Json{{"type", "GreyedLook"}, {"fields", {{"fill", "$disabledFill"}, {"ink", "$disabledInk"}}}});
    }
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"]) AddGreyedLooks(child);
}

bool WriteIfChanged(const fs::path& file, const std::string& text) {
    if (fs::exists(file) && ReadAll(file) == text) return true;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: expand-ui <assets/ui folder> <palette.json> <output folder>\n";
        return 2;
    }
    const fs::path src = argv[1], out = argv[3];
    try {
        g_palette = ParseFile(argv[2]);
        std::map<std::string, fs::path> relative;
        for (const auto& e : fs::recursive_directory_iterator(src)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string rel = fs::relative(e.path(), src).generic_string();
            if (rel[0] == '.' || rel.find("/.") != std::string::npos) continue;
            const std::string name = e.path().stem().string();
            if (g_files.count(name)) throw Failure{"two templates are named \"" + name + "\""};
            g_files[name] = e.path();
            relative[name] = rel;
        }
        std::set<fs::path> written;
        for (const auto& [name, rel] : relative) {
            Json root = ExpandedTemplate(name, g_files[name].string());
            AddGreyedLooks(root);
            ApplyPalette(root, g_files[name].string());
            if (!WriteIfChanged(out / rel, root.dump(1) + "\n")) throw Failure{"cannot write " + (out / rel).string()};
            written.insert(out / rel);
        }
        // Templates removed from assets/ui leave nothing behind.
        std::vector<fs::path> stale;
        if (fs::exists(out))
            for (const auto& e : fs::recursive_directory_iterator(out))
                if (e.is_regular_file() && !written.count(e.path())) stale.push_back(e.path());
        for (const auto& p : stale) fs::remove(p);
    } catch (const Failure& f) {
        std::cerr << "expand-ui: " << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "expand-ui: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
