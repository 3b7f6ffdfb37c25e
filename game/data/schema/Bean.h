#pragma once
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cfg {

class Tables;

// The type identifier of a bean: a 31-based hash over the UTF-16 code units of
// its name without namespace, wrapping at 32 bits and read as signed
// ("Ad" gives 2115). Bean names are plain ASCII, one code unit per character.
constexpr int32_t TypeIdOf(std::string_view name) {
    uint32_t h = 0;
    for (char c : name) h = h * 31u + static_cast<uint32_t>(static_cast<unsigned char>(c));
    return static_cast<int32_t>(h);
}

// A column was missing or of the wrong kind, a list held something other than
// numbers, or a table child was not an object. Like the generated reader it
// stands for, it carries no message; Key() names the column for diagnostics
// (empty for a table child that is not an object).
class SerializationError : public std::exception {
public:
    explicit SerializationError(std::string key = {}) : key_(std::move(key)) {}
    const char* what() const noexcept override { return ""; }
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// Two rows of one table share an id.
class DuplicateKeyError : public std::invalid_argument {
public:
    explicit DuplicateKeyError(int32_t key);
    int32_t Key() const { return key_; }

private:
    int32_t key_;
};

// A lookup by an id that no row has.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(int32_t key);
    int32_t Key() const { return key_; }

private:
    int32_t key_;
};

// Base of every row bean (and of the three small beans).
class BeanBase {
public:
    virtual ~BeanBase() = default;
    virtual std::string ToString() const = 0;
    virtual int32_t GetTypeId() const = 0;
    // No column refers to another table, so there is nothing to resolve.
    void ResolveRef(const Tables&) const {}
};

}  // namespace cfg
