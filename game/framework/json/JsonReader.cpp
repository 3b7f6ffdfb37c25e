/*
 * Turns parser events into writes to C++ objects, without building a document tree. SaxAdaptor
 * packs each event into a Value; Deliver picks the Slot it belongs to from the innermost open
 * frame and calls that slot's accept function. For an object or array, that function opens one
 * frame through an Open method, and the matching end event closes it. Key must run before each
 * value inside an object, since it sets the slot Deliver uses. A handler returning false stops the
 * parse, and the first recorded fault is the one reported.
 */
#include "game/framework/json/JsonReader.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace jsonmap {

// nlohmann-json's event interface, forwarded to the reader.
class SaxAdaptor {
public:
    using json = nlohmann::json;
    explicit SaxAdaptor(JsonReader& r) : r_(r) {}

    bool null() { return r_.Deliver(Value{}); }
    bool boolean(bool v) {
        Value value;
        value.kind = ValueKind::Bool;
        value.boolean = v;
        return r_.Deliver(value);
    }
    bool number_integer(json::number_integer_t v) { return Integer(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        // Non-negative integers arrive here as unsigned, so the top half of the range has to be
        // refused before the cast: 9223372036854775808 would otherwise turn negative.
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return r_.Fail(fmt::format("the integer {} does not fit in 64 bits", v));
        return Integer(static_cast<std::int64_t>(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& raw) {
        // The parser falls back to floating point for an integer too large
        // for 64 bits; by its text it is still an integer, and no integer
        // kind holds it.
        if (raw.find_first_of(".eE") == std::string::npos)
            return r_.Fail(fmt::format("the integer {} does not fit in 64 bits", raw));
        Value value;
        value.kind = ValueKind::Double;
        value.number = v;
        value.raw = raw;
        return r_.Deliver(value);
    }
    bool string(json::string_t& v) {
        Value value;
        value.kind = ValueKind::String;
        value.text = &v;
        return r_.Deliver(value);
    }
    // The parser's event interface requires this handler, though JSON text raises no binary event.
    bool binary(json::binary_t&) { return r_.Fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return r_.Container(ValueKind::Object); }
    bool key(json::string_t& k) { return r_.Key(k); }
    bool end_object() { return r_.Close(); }
    bool start_array(std::size_t) { return r_.Container(ValueKind::Array); }
    bool end_array() { return r_.Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // A fault recorded earlier is more specific, so it is kept. This one is located by byte
        // position, not by member path.
        if (!r_.failed_) {
            r_.failed_ = true;
            r_.error_.message = ex.what();
            r_.error_.where = fmt::format("byte {}", position);
        }
        return false;
    }

private:
    bool Integer(std::int64_t v) {
        Value value;
        // 2147483647 is Int32 and 2147483648 is Int64; the value travels in the same field either
        // way.
        value.kind = (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                         ? ValueKind::Int32
                         : ValueKind::Int64;
        value.integer = v;
        return r_.Deliver(value);
    }

    JsonReader& r_;
};

bool JsonReader::Read(std::string_view text, Slot root, ReadError* error) {
    JsonReader reader(root);
    reader.frames_.reserve(16);
    SaxAdaptor sax(reader);
    bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &sax);
    // An accept function may record a fault yet return true, which lets the parse run to its end;
    // the result must still be a failure.
    if (ok && reader.failed_) ok = false;
    if (!ok && !reader.failed_) {
        reader.error_.message = "the document could not be parsed";
        reader.error_.where = reader.Where();
    }
    if (!ok && error) *error = std::move(reader.error_);
    return ok;
}

JsonReader::Frame& JsonReader::Push(FrameKind kind) {
    // Frames past depth_ are reused, so each field is reset below; clearing the key keeps its
    // buffer. Growing the vector moves the frames, so a Frame reference must not be held across a
    // Push.
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.kind = kind;
    f.target = nullptr;
    f.find = nullptr;
    f.append = nullptr;
    f.entry = nullptr;
    f.pending = Slot{};
    f.count = 0;
    f.key.clear();
    return f;
}

void JsonReader::OpenRecord(void* record, FindMemberFn find) {
    Frame& f = Push(FrameKind::Record);
    f.target = record;
    f.find = find;
}

void JsonReader::OpenList(void* list, AppendFn append) {
    Frame& f = Push(FrameKind::List);
    f.target = list;
    f.append = append;
}

void JsonReader::OpenMap(void* map, EntryFn entry) {
    Frame& f = Push(FrameKind::Map);
    f.target = map;
    f.entry = entry;
}

bool JsonReader::Container(ValueKind kind) {
    // Skipped containers count as well, since they also take a frame. With 128 open, the next one
    // is refused.
    if (depth_ >= kMaxDepth) return Fail(fmt::format("the document nests deeper than {} levels", kMaxDepth));
    Value value;
    value.kind = kind;
    return Deliver(value);
}

bool JsonReader::Deliver(const Value& value) {
    // Copied out of the frame, because the accept function may Push and so move the frames.
    Slot slot;
    if (depth_ == 0) {
        // "null" alone is no list and no record: whatever was asked for, the
        // document does not hold it.
        if (value.kind == ValueKind::Null) return Fail("the document is null");
        slot = root_;
    } else {
        Frame& f = frames_[depth_ - 1];
        switch (f.kind) {
            case FrameKind::Record:
            case FrameKind::Map: slot = f.pending; break;
            case FrameKind::List:
                // Counted before the element is made, so a fault inside it already names it: for
                // the third element count is 3 and Where prints [2].
                ++f.count;
                slot = f.append(f.target);
                break;
            case FrameKind::SkipArray: ++f.count; break;
            case FrameKind::SkipObject: break;
        }
    }
    // The skip frame has no slots to give, so everything nested inside it ends up here too and is
    // dropped.
    if (!slot.accept) {
        if (value.kind == ValueKind::Object) Push(FrameKind::SkipObject);
        if (value.kind == ValueKind::Array) Push(FrameKind::SkipArray);
        return true;
    }
    const std::size_t before = depth_;
    if (!slot.accept(slot.target, value, *this)) {
        if (!failed_) Fail("the value was refused");
        return false;
    }
    const bool container = value.kind == ValueKind::Object || value.kind == ValueKind::Array;
    // A container must leave exactly one new frame and a scalar none. Otherwise the end event's
    // Close would pop a frame belonging to another container.
    if (depth_ != before + (container ? 1 : 0)) return Fail("a container value was not opened by its member");
    return true;
}

bool JsonReader::Key(std::string& key) {
    Frame& f = frames_[depth_ - 1];
    // Kept in the frame for Where, even in a skipped object. Keys already seen are not tracked, so
    // a repeated key is looked up and delivered again.
    f.key.assign(key);
    switch (f.kind) {
        case FrameKind::Record: f.find(f.target, f.key, f.pending); return true;
        case FrameKind::Map: return f.entry(f.target, f.key, f.pending, *this);
        default: return true;
    }
}

bool JsonReader::Close() {
    --depth_;
    return true;
}

bool JsonReader::Fail(std::string message) {
    if (!failed_) {
        failed_ = true;
        error_.message = std::move(message);
        // The path has to be taken now, while the frames leading to the fault are still open.
        error_.where = Where();
    }
    return false;
}

std::string JsonReader::Describe(const Value& value) {
    switch (value.kind) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return value.boolean ? "true" : "false";
        case ValueKind::Int32: return fmt::format("the integer {}", value.integer);
        case ValueKind::Int64: return fmt::format("the 64-bit integer {}", value.integer);
        case ValueKind::Double: return fmt::format("the number {}", value.raw);
        case ValueKind::String: return "a string";
        case ValueKind::Object: return "an object";
        case ValueKind::Array: return "an array";
    }
    return "a value";
}

bool JsonReader::Mismatch(const Value& value, std::string_view memberType) {
    return Fail(fmt::format("cannot put {} into a member of type {}", Describe(value), memberType));
}

bool JsonReader::OutOfRange(const Value& value, std::string_view memberType) {
    return Fail(fmt::format("{} is out of range for a member of type {}", Describe(value), memberType));
}

void JsonReader::Clamped(const Value& value, std::string_view memberType, std::string_view keptAs) {
    // Does not set failed_, so the read can still succeed. Only number_float fills value.raw, so
    // this suits Double values.
    engine::Log::Errorf("[JsonMgr] 成员 {} 的{}值 {} 超出范围，已读为 {}", Where(), memberType, value.raw, keptAs);
}

// Walks the open frames from the root. A record at key ShopProgress, a list on its first element
// and a record at key id give $.ShopProgress[0].id.
std::string JsonReader::Where() const {
    std::string text = "$";
    for (std::size_t i = 0; i < depth_; ++i) {
        const Frame& f = frames_[i];
        switch (f.kind) {
            case FrameKind::Record:
            case FrameKind::Map:
            case FrameKind::SkipObject:
                // Empty until the object's first key arrives; the path then ends at the object
                // itself.
                if (!f.key.empty()) {
                    text += '.';
                    text += f.key;
                }
                break;
            case FrameKind::List:
            case FrameKind::SkipArray:
                if (f.count > 0) text += fmt::format("[{}]", f.count - 1);
                break;
        }
    }
    return text;
}

}  // namespace jsonmap
