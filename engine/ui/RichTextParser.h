#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text with one style, as markup gives it.
struct TextSpan {
    std::string text;
    bool hasColor = false;
    Color color;
    float size = 0;  // 0: the label's own size
    bool bold = false;
    bool italic = false;
};

// Reads the markup of rich-text labels:
//   <color=#RRGGBB>…</color>, <color=#RRGGBBAA>, <color=#RGB>, <color=red>
//   (and the other named colours), <b>…</b>, <i>…</i>, <size=N>…</size>,
//   and the entities &lt; &gt; &amp;.
// Tags nest. Anything that is not a well-formed known tag (a stray "<", an
// unknown tag, a closing tag with nothing open) is shown as typed.
class RichTextParser {
public:
    static std::vector<TextSpan> Parse(std::string_view markup);
    // The text without its markup.
    static std::string StripTags(std::string_view markup);
    // Makes untrusted text (a player's display name, say) show literally in
    // a rich-text label: no tag inside it takes effect.
    static std::string Escape(std::string_view text);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
