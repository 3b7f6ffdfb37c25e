/*
 * Counts open arrays and objects from the parser's events, so no tree is built. Scalars and keys
 * just let the parse go on. The first level past the limit sets a flag and returns false, which
 * stops the parse there.
 */
#include "engine/storage/JsonDepth.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

class DepthCheck : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheck(std::size_t maxDepth) : maxDepth_(maxDepth) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // Ends the parse without touching tooDeep, so broken text within the limit does not count as
    // too deep.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    bool tooDeep = false;

private:
    bool Open() {
        // With maxDepth_ 2, [[1]] passes, while the third bracket of [[[1]]] makes depth_ 3.
        if (++depth_ > maxDepth_) tooDeep = true;
        return !tooDeep;
    }
    bool Close() {
        --depth_;
        return true;
    }
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
};

}  // namespace

bool JsonNestsDeeperThan(std::string_view text, std::size_t maxDepth) {
    DepthCheck check(maxDepth);
    // The result is ignored because it is false for a syntax error as well.
    Json::sax_parse(text, &check);
    return check.tooDeep;
}

}  // namespace engine
