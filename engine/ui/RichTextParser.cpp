/*
 * Turns markup into a list of styled text spans. Parse scans the string once, keeping the open
 * tags on a stack and the raw text since the last style change in a buffer; each tag that takes
 * effect first flushes that buffer under the old style. ReadTag judges a single tag, and whatever
 * it rejects stays in the text as written. Entities are decoded only at the flush, so an escaped
 * bracket never opens a tag.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
struct Named {
    std::string_view name;
    unsigned rgb;
};
// Names must be lower case here, because ParseColor lowers its input before comparing.
constexpr Named kNamed[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},  {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { None, Bold, Italic, Color, Size };
struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    float size = 0;
};

// Reads "b", "/b", "color=…", "size=…" and so on; None when unknown or malformed.
Tag ReadTag(std::string_view body) {
    Tag t;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    if (t.closing) {
        // A closing tag takes no value, so "/size=3" is not a tag and shows as text.
        if (eq != std::string_view::npos) return {};
        if (name == "b") t.kind = TagKind::Bold;
        else if (name == "i") t.kind = TagKind::Italic;
        else if (name == "color") t.kind = TagKind::Color;
        else if (name == "size") t.kind = TagKind::Size;
        return t;
    }
    if ((name == "b" || name == "i") && eq == std::string_view::npos) {
        t.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    } else if (name == "color" && !value.empty()) {
        if (RichTextParser::ParseColor(value, t.color)) t.kind = TagKind::Color;
    } else if (name == "size" && !value.empty()) {
        // strtod needs a terminated string, which a view into the markup is not.
        std::string v(value);
        if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v.resize(v.size() - 2);
        char* end = nullptr;
        double n = std::strtod(v.c_str(), &end);
        // The number must use up the whole value: "24px" loses its unit and gives 24, while "24pt"
        // stops at the p and is rejected. Zero, negative sizes and sizes above 1000 are rejected
        // too.
        if (end && *end == '\0' && !v.empty() && n > 0 && n <= 1000) {
            t.kind = TagKind::Size;
            t.size = static_cast<float>(n);
        }
    }
    return t;
}

struct Style {
    TagKind kind;
    Color color;
    float size;
};

// Appends text with the entities decoded.
void AppendText(std::string& out, std::string_view s) {
    // Decodes in one pass and never looks at its own output, so "&amp;lt;" becomes "&lt;" and not
    // "<". The skips are one short of the entity's length because the loop adds the last step.
    // Other entities pass through unchanged.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            std::string_view rest = s.substr(i);
            if (rest.starts_with("&lt;")) {
                out += '<';
                i += 3;
                continue;
            }
            if (rest.starts_with("&gt;")) {
                out += '>';
                i += 3;
                continue;
            }
            if (rest.starts_with("&amp;")) {
                out += '&';
                i += 4;
                continue;
            }
        }
        out += s[i];
    }
}
}  // namespace

// Accepts "#" with 3, 4, 6 or 8 hex digits, or a colour name in either case; on failure `out` is
// left alone.
bool RichTextParser::ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
        for (char c : h)
            if (HexDigit(c) < 0) return false;
        // Alpha stays 1 when the digits do not give it.
        float ch[4] = {1, 1, 1, 1};
        if (h.size() <= 4) {
            // A short digit stands for itself doubled, which is a factor of 17: "#F80" gives 255,
            // 136 and 0, the same as "#FF8800".
            for (size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<float>(HexDigit(h[i]) * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < h.size() / 2; ++i)
                ch[i] = static_cast<float>(HexDigit(h[2 * i]) * 16 + HexDigit(h[2 * i + 1])) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string name = Lower(v);
    for (const Named& n : kNamed)
        if (n.name == name) {
            out = {static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(n.rgb & 0xFF) / 255.0f, 1.0f};
            return true;
        }
    return false;
}

std::vector<TextSpan> RichTextParser::Parse(std::string_view s) {
    std::vector<TextSpan> spans;
    std::vector<Style> stack;
    std::string pending;

    auto currentSpan = [&]() {
        TextSpan sp;
        // Runs from the outermost tag to the innermost, so the last colour or size wins, while
        // bold and italic add up.
        for (const Style& st : stack) {
            switch (st.kind) {
                case TagKind::Bold: sp.bold = true; break;
                case TagKind::Italic: sp.italic = true; break;
                case TagKind::Color:
                    sp.hasColor = true;
                    sp.color = st.color;
                    break;
                case TagKind::Size: sp.size = st.size; break;
                default: break;
            }
        }
        return sp;
    };
    // Must run before the stack changes, since the waiting text belongs to the style in force
    // until then.
    auto flush = [&]() {
        if (pending.empty()) return;
        TextSpan sp = currentSpan();
        std::string decoded;
        AppendText(decoded, pending);
        sp.text = std::move(decoded);
        // Neighbours of one style join (a closed-and-reopened tag, say).
        if (!spans.empty()) {
            TextSpan& last = spans.back();
            if (last.hasColor == sp.hasColor && (!sp.hasColor || last.color == sp.color) && last.size == sp.size &&
                last.bold == sp.bold && last.italic == sp.italic) {
                last.text += sp.text;
                pending.clear();
                return;
            }
        }
        spans.push_back(std::move(sp));
        pending.clear();
    };

    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            size_t nextOpen = s.find('<', i + 1);
            // The tag must close before another '<' begins. In "1 < 2 <b>x</b>" the first '<'
            // fails this and stays text, and "<b>" still works.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                Tag t = ReadTag(s.substr(i + 1, close - i - 1));
                bool applied = false;
                if (t.kind != TagKind::None && !t.closing) {
                    flush();
                    stack.push_back({t.kind, t.color, t.size});
                    applied = true;
                } else if (t.kind != TagKind::None && t.closing) {
                    // Closes the innermost open tag of that kind, even when others were opened
                    // after it: in "<b><i>x</b>y" the y is still italic. A closing tag with no
                    // partner stays text.
                    auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Style& st) { return st.kind == t.kind; });
                    if (it != stack.rend()) {
                        flush();
                        // A reverse iterator's base() points one past its element, so it is
                        // advanced first to erase the match itself.
                        stack.erase(std::next(it).base());
                        applied = true;
                    }
                }
                if (applied) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this character is taken as text; the rest of a rejected tag follows one by one.
        pending += s[i];
        ++i;
    }
    // Tags left open simply last to the end of the text.
    flush();
    return spans;
}

// Removes just the tags Parse understands, so unknown ones remain, and entities come back decoded.
std::string RichTextParser::StripTags(std::string_view markup) {
    std::string out;
    for (const TextSpan& sp : Parse(markup)) out += sp.text;
    return out;
}

std::string RichTextParser::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The ampersand is escaped too, so text that already contains "&lt;" comes back from Parse
        // as those same four characters.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
