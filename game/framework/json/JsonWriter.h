#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jsonmap {

// Where a value sits in the record graph being written: a chain of nodes on
// the writer's call stack, turned into text ("BaseResourceSave.goldNum",
// "[0].MusicVolume") only when a log line needs it.
struct WritePath {
    const WritePath* parent = nullptr;
    std::string_view name;  // member name or dictionary key
    std::size_t index = 0;  // list position, when isIndex
    bool isIndex = false;
};
std::string PathText(const WritePath* at);

// The texts of the file format, shared by the writer and the tests.
// A double in the general number format with the shortest digits that read
// back to the same value, ".0" appended when the text has neither "." nor "E"
// (200 → "200.0", 1e15 → "1E+15", 1e-5 → "1E-05"). Finite values only.
void AppendDouble(std::string& out, double value);
// A float in the same format with its own shortest digits and nothing
// appended (200 → "200", 0.1f → "0.1", 1e7f → "1E+07"). Finite values only.
void AppendFloat(std::string& out, float value);
// A quoted string: \n \r \t \f \b \" \\ as such, every other character
// outside 32..126 as \uXXXX (upper-case hex, UTF-16 code units, so a
// character above U+FFFF becomes a surrogate pair). Bytes that are not
// valid UTF-8 are written as \uFFFD.
void AppendEscaped(std::string& out, std::string_view text);

// The compact writer behind the object mapper: appends tokens to a string.
// It never writes a number JSON cannot hold: NaN is written as 0 and an
// infinity as the largest finite value of its type, each with an error log
// naming the member. A graph nested deeper than the reader accepts is
// refused (Failed()), so the mapper never writes a file it cannot read back.
class JsonWriter {
public:
    static constexpr int kMaxDepth = 128;

    // `context` names the document in log lines (the file name).
    explicit JsonWriter(std::string& out, std::string_view context = {});

    void Null() { out_.append("null", 4); }
    void Bool(bool value) { value ? out_.append("true", 4) : out_.append("false", 5); }
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Double(double value, const WritePath* at);
    void Float(float value, const WritePath* at);
    void String(std::string_view text) { AppendEscaped(out_, text); }
    // Writes "name": (the caller writes the comma between members).
    void Key(std::string_view name);
    void Put(char c) { out_.push_back(c); }

    // Called before an object or array is opened; false (and the writer
    // fails) when it would nest deeper than kMaxDepth. Every Enter that
    // returned true is matched by Leave.
    bool Enter(const WritePath* at);
    void Leave() { --depth_; }

    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

private:
    std::string& out_;
    std::string_view context_;
    int depth_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace jsonmap
