/*
 * Parses the archive dependency list from JSON and answers questions about it. Parse checks the
 * whole document before it builds the object, so a manifest that exists has unique, non-empty
 * archive names. The queries go through FindEntry over the entries in file order, and
 * GetAllDependencies walks them depth first to produce a load order.
 */
#include "engine/assets/AssetManifest.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// One bad entry rejects the whole manifest. The fail helper reads origin by reference, so origin
// is moved only in the final return.
std::shared_ptr<AssetManifest> AssetManifest::Parse(AssetOrigin origin, std::string bytes) {
    auto fail = [&](std::string_view why) {
        Log::Errorf("[AssetManifest] {}: {}", origin.source, why);
        return std::shared_ptr<AssetManifest>();
    };
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("archives") || !doc["archives"].is_array())
        return fail("expected an object with an \"archives\" list");
    std::vector<Entry> entries;
    std::set<std::string> seen;
    for (const auto& item : doc["archives"]) {
        // The contains test must come first: reading a missing key from a const JSON object is
        // undefined.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
            return fail("every archive needs a \"name\"");
        Entry e;
        e.name = item["name"].get<std::string>();
        if (e.name.empty()) return fail("an archive has an empty name");
        if (!seen.insert(e.name).second) return fail("archive \"" + e.name + "\" is listed twice");
        // A missing list means no dependencies. Names in it need not be listed as archives
        // themselves.
        if (item.contains("dependencies")) {
            const auto& deps = item["dependencies"];
            if (!deps.is_array()) return fail("the dependencies of \"" + e.name + "\" are not a list");
            for (const auto& d : deps) {
                if (!d.is_string() || d.get<std::string>().empty())
                    return fail("a dependency of \"" + e.name + "\" is not an archive name");
                e.dependencies.push_back(d.get<std::string>());
            }
        }
        entries.push_back(std::move(e));
    }
    return std::make_shared<AssetManifest>(std::move(origin), std::move(bytes), std::move(entries));
}

AssetManifest::AssetManifest(AssetOrigin origin, std::string bytes, std::vector<Entry> entries)
    : Asset(kType, std::move(origin), std::move(bytes)), entries_(std::move(entries)) {}

// The pointer leads into entries_ and lives no longer than the manifest. Null means the archive is
// not listed.
const AssetManifest::Entry* AssetManifest::FindEntry(std::string_view archive) const {
    for (const auto& e : entries_)
        if (e.name == archive) return &e;
    return nullptr;
}

std::vector<std::string> AssetManifest::GetAllArchives() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool AssetManifest::Contains(std::string_view archive) const { return FindEntry(archive) != nullptr; }

std::vector<std::string> AssetManifest::GetDirectDependencies(std::string_view archive) const {
    const Entry* e = FindEntry(archive);
    return e ? e->dependencies : std::vector<std::string>{};
}

// If game needs ui and audio, and both need common, the result for game is common, ui, audio: a
// name is added only after its own dependencies.
std::vector<std::string> AssetManifest::GetAllDependencies(std::string_view archive) const {
    std::vector<std::string> order;
    std::set<std::string, std::less<>> done;
    std::vector<std::string> onPath;  // the chain being walked, to see a cycle close
    bool warned = false;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        if (done.count(name)) return;
        // With a -> b -> a, the second a is found on the path, the cycle is logged once and the
        // walk for a returns just b.
        for (const auto& p : onPath)
            if (p == name) {
                if (!warned) {
                    std::string chain;
                    for (const auto& q : onPath) chain += q + " -> ";
                    Log::Warningf("[AssetManifest] {}: dependency cycle {}{}", source(), chain, name);
                    warned = true;
                }
                return;
            }
        onPath.push_back(name);
        // A dependency without an entry of its own is treated as a leaf and still appears in the
        // result.
        if (const Entry* e = FindEntry(name))
            for (const auto& d : e->dependencies) visit(d);
        onPath.pop_back();
        done.insert(name);
        if (name != archive) order.push_back(name);
    };
    visit(std::string(archive));
    return order;
}

}  // namespace engine
