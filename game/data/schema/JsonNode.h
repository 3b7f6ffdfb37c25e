#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

// A read-only view of one value of a parsed JSON document. Indexing an object
// by a key it lacks (or anything that is not an object) gives a node of no
// kind, so readers can test the kind of whatever they asked for. Nodes share
// the document they came from and stay valid as long as any node of it lives.
class JsonNode {
public:
    enum class Kind { None, Null, Number, String, Bool, Array, Object };

    JsonNode();  // a node of no kind

    // Parses a whole document; throws std::runtime_error on malformed text.
    static JsonNode Parse(std::string_view text);
    // Reads and parses a file; throws std::runtime_error when it cannot be read or parsed.
    static JsonNode ParseFile(const std::filesystem::path& path);

    Kind GetKind() const;
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    // A number written without fraction or exponent.
    bool IsIntegerLiteral() const;

    JsonNode operator[](std::string_view key) const;
    // Children of an array or the values of an object, in document order.
    std::vector<JsonNode> Children() const;
    // Keys of an object in document order (empty for anything else).
    std::vector<std::string> Keys() const;
    size_t Count() const;

    // Conversions; numbers going to an integer drop their fraction (values
    // beyond the integer's range are held at its end), and numbers beyond the
    // float range are held at the largest finite float. A node of the wrong
    // kind converts to 0, false or empty text.
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    bool AsBool() const;

private:
    struct Document;
    JsonNode(std::shared_ptr<const Document> doc, const void* value);
    std::shared_ptr<const Document> doc_;
    const void* value_ = nullptr;  // a value inside doc_, or null for no kind
};

}  // namespace cfg
