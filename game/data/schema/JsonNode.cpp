/*
 * Parses JSON text into one shared document and hands out light nodes, each a pointer to a value
 * inside it plus a share in its ownership. Parse makes the root node; indexing and Children step
 * down from it and pass the ownership on without copying JSON values. A missing key or a wrong
 * kind doesn't throw but gives a node of no kind or a zero value, so strict readers must test the
 * kind first.
 */
#include "game/data/schema/JsonNode.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/FileStorage.h"

namespace cfg {

// Objects keep their keys in document order.
using Json = nlohmann::ordered_json;

// Never changed once parsed: nodes keep raw pointers into root, which a later insertion could
// leave dangling.
struct JsonNode::Document {
    Json root;
};

namespace {

const Json* Value(const void* p) { return static_cast<const Json*>(p); }

// Converts without overflow: for int32_t, 3000000000 gives 2147483647 and -2.7 gives -2.
template <class I>
I ToInteger(const Json& v) {
    if (v.is_number_integer()) {
        // is_number_integer is also true for unsigned values, and those above the int64_t range
        // would turn negative if read as signed.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max()
                                                                              : static_cast<I>(u);
        }
        auto s = v.get<int64_t>();
        if (s > static_cast<int64_t>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
        if (s < static_cast<int64_t>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
        return static_cast<I>(s);
    }
    if (v.is_number()) {
        double d = std::trunc(v.get<double>());
        if (std::isnan(d)) return 0;
        // As a double, the int64_t maximum rounds up to 2^63, which no longer fits; >= catches
        // that value before the cast, where > would let it through.
        if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
        if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
        return static_cast<I>(d);
    }
    return 0;
}

}  // namespace

JsonNode::JsonNode() = default;

JsonNode::JsonNode(std::shared_ptr<const Document> doc, const void* value) : doc_(std::move(doc)), value_(value) {}

JsonNode JsonNode::Parse(std::string_view text) {
    auto doc = std::make_shared<Document>();
    try {
        doc->root = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as a standard type, so callers need not know the JSON library.
        throw std::runtime_error(e.what());
    }
    // Taken before doc is moved from; the move hands over ownership but leaves the document at the
    // same address.
    const void* root = &doc->root;
    return JsonNode(std::move(doc), root);
}

JsonNode JsonNode::ParseFile(const std::filesystem::path& path) {
    // Like every file the game reads: a regular file only, within the size cap.
    engine::ReadResult read = engine::FileStorage::ReadAll(path);
    if (!read.Ok()) throw std::runtime_error(read.error);
    return Parse(read.data);
}

JsonNode::Kind JsonNode::GetKind() const {
    if (!value_) return Kind::None;
    const auto& v = *Value(value_);
    switch (v.type()) {
        case Json::value_t::null: return Kind::Null;
        case Json::value_t::boolean: return Kind::Bool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return Kind::Number;
        case Json::value_t::string: return Kind::String;
        case Json::value_t::array: return Kind::Array;
        case Json::value_t::object: return Kind::Object;
        // Covers the library's binary and discarded values.
        default: return Kind::None;
    }
}

bool JsonNode::IsIntegerLiteral() const { return value_ && Value(value_)->is_number_integer(); }

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!value_ || !Value(value_)->is_object()) return JsonNode();
    const auto& obj = *Value(value_);
    auto it = obj.find(std::string(key));
    if (it == obj.end()) return JsonNode();
    // Points at the stored value itself, not a copy; sharing doc_ keeps it alive even after the
    // parent node is gone.
    return JsonNode(doc_, &*it);
}

std::vector<JsonNode> JsonNode::Children() const {
    std::vector<JsonNode> out;
    if (!value_) return out;
    const auto& v = *Value(value_);
    if (!v.is_array() && !v.is_object()) return out;
    out.reserve(v.size());
    for (const auto& child : v) out.push_back(JsonNode(doc_, &child));
    return out;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> out;
    if (!value_ || !Value(value_)->is_object()) return out;
    for (auto it = Value(value_)->begin(); it != Value(value_)->end(); ++it) out.push_back(it.key());
    return out;
}

size_t JsonNode::Count() const {
    if (!value_) return 0;
    const auto& v = *Value(value_);
    return (v.is_array() || v.is_object()) ? v.size() : 0;
}

int32_t JsonNode::AsInt() const { return value_ ? ToInteger<int32_t>(*Value(value_)) : 0; }
int64_t JsonNode::AsLong() const { return value_ ? ToInteger<int64_t>(*Value(value_)) : 0; }
float JsonNode::AsFloat() const {
    // Held at the largest finite float: an infinity would spread through
    // every value computed from it.
    double d = AsDouble();
    if (d >= std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (d <= std::numeric_limits<float>::lowest()) return std::numeric_limits<float>::lowest();
    return static_cast<float>(d);
}

// Tested first because the library's get would throw on text and turn a boolean into 0 or 1.
double JsonNode::AsDouble() const {
    if (!value_ || !Value(value_)->is_number()) return 0;
    return Value(value_)->get<double>();
}

std::string JsonNode::AsString() const {
    if (!value_ || !Value(value_)->is_string()) return {};
    return Value(value_)->get<std::string>();
}

bool JsonNode::AsBool() const { return value_ && Value(value_)->is_boolean() && Value(value_)->get<bool>(); }

}  // namespace cfg
