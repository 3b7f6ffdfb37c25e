#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jsonmap {

// The kind of a JSON value as the object mapper sees it. A number without
// ".", "e" or "E" is an integer: Int32 when it fits 32 bits, else Int64
// (beyond 64 bits it is refused); any other number is a Double.
enum class ValueKind : std::uint8_t { Null, Bool, Int32, Int64, Double, String, Object, Array };

struct Value {
    ValueKind kind = ValueKind::Null;
    bool boolean = false;
    std::int64_t integer = 0;     // Int32 and Int64
    double number = 0;            // Double
    std::string* text = nullptr;  // String: the parsed text; the receiver may move from it
    std::string_view raw;         // Double: the number as the document wrote it
};

class JsonReader;

// Where a value goes: the object to fill and the function that fills it (one
// per C++ type, made by the templates of JsonMapper). A slot without a
// function skips the value, whole.
using AcceptFn = bool (*)(void* target, const Value& value, JsonReader& reader);
struct Slot {
    void* target = nullptr;
    AcceptFn accept = nullptr;
};

// Finds the member of a record named exactly `key`; leaves `out` empty for a
// key the record does not declare.
using FindMemberFn = void (*)(void* record, std::string_view key, Slot& out);
// Appends a new element (made by its parameterless constructor) to a list.
using AppendFn = Slot (*)(void* list);
// Makes (or resets) the dictionary entry for `key`; false when the key's text
// cannot be turned into the dictionary's key type.
using EntryFn = bool (*)(void* map, std::string_view key, Slot& out, JsonReader& reader);

struct ReadError {
    std::string message;  // what went wrong
    std::string where;    // where in the document: a member path or a position
};

// Streams one JSON document (parsed by nlohmann-json's event interface)
// straight into C++ objects, one container level at a time, with its own
// explicit stack: no recursion, and a document nested deeper than kMaxDepth
// is refused before anything deeper is looked at.
class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 128;

    // Parses `text` into the object behind `root`. On failure `error` (when
    // given) says why and where; the object may then hold part of the
    // document, so callers read into a fresh object and keep it only on success.
    static bool Read(std::string_view text, Slot root, ReadError* error);

    // For accept functions that took an object or an array: the contents go
    // to the record, list or dictionary until the matching end.
    void OpenRecord(void* record, FindMemberFn find);
    void OpenList(void* list, AppendFn append);
    void OpenMap(void* map, EntryFn entry);

    // Stops the parse with a fault; always returns false.
    bool Fail(std::string message);
    // The value's kind cannot fill a member of the named type.
    bool Mismatch(const Value& value, std::string_view memberType);
    // The value has the right kind but lies outside the member type's range.
    bool OutOfRange(const Value& value, std::string_view memberType);
    // The value lay outside the member type's range and was held at the
    // range's end (`keptAs`): logged as an error naming the member, and the
    // document reads on.
    void Clamped(const Value& value, std::string_view memberType, std::string_view keptAs);

private:
    friend class SaxAdaptor;

    enum class FrameKind : std::uint8_t { Record, List, Map, SkipObject, SkipArray };
    struct Frame {
        FrameKind kind = FrameKind::Record;
        void* target = nullptr;
        FindMemberFn find = nullptr;
        AppendFn append = nullptr;
        EntryFn entry = nullptr;
        Slot pending;            // objects: where the current key's value goes
        std::size_t count = 0;   // arrays: elements begun so far
        std::string key;         // objects: the current key
    };

    explicit JsonReader(Slot root) : root_(root) {}

    Frame& Push(FrameKind kind);
    bool Deliver(const Value& value);
    bool Key(std::string& key);
    bool Close();
    bool Container(ValueKind kind);
    std::string Where() const;
    static std::string Describe(const Value& value);

    Slot root_;
    std::vector<Frame> frames_;  // frames_[0, depth_) are open; the rest are kept for reuse
    std::size_t depth_ = 0;
    bool failed_ = false;
    ReadError error_;
};

}  // namespace jsonmap
