/*
 * Turns a label's string into positioned runs: the string becomes styled spans, spans are cut into
 * tokens, tokens are packed into lines, and lines are truncated, aligned and merged into runs.
 * Laid drives these steps on demand and keeps the result beside the inputs it was made from, so
 * runs() and the preferred sizes share one layout until an input differs. Tokenize and BreakLines
 * read the spans through cache_, so Laid installs the new cache before calling them. The setters
 * lay nothing out; they only mark the look or the layout as changed.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// The smallest unit the line breaker places: a word, one wide character, a stretch of blanks or a
// newline. It lies within one span, so one style covers it.
struct TextGraphic::Token {
    // Index into Cache::spans.
    int span = 0;
    std::string text;
    float width = 0;
    bool space = false;
    bool newline = false;
};

// The width is the sum of the token widths, less the trailing blanks once BreakLines has finished;
// the height is that of its tallest token.
struct TextGraphic::Line {
    std::vector<Token> tokens;
    float width = 0;
    float height = 0;
};

// One finished layout with the inputs that produced it. An input added here must be both compared
// and copied in Laid, or a stale layout would be returned.
struct TextGraphic::Cache {
    // Inputs the layout was made from.
    std::string text;
    int fontSize = 0;
    FontStyle style{};
    TextAnchor alignment{};
    HorizontalOverflow h{};
    VerticalOverflow v{};
    float lineSpacing = 0;
    Color color;
    bool rich = false;
    Rect rect{};
    // TextMeasurer::Generation() at layout time; when it differs, the measured widths are out of
    // date.
    uint64_t measurer = 0;
    // Results.
    std::vector<TextSpan> spans;
    std::vector<TextRun> runs;
    float preferredWidth = 0;
    float preferredHeight = 0;
    float wrappedFor = -1;  // width preferredHeight was measured at
};

TextGraphic::TextGraphic(Color defaultColor, VerticalOverflow defaultVertical)
    : Graphic(defaultColor), vOverflow_(defaultVertical) {}

// For changes that can alter the preferred size. Those that only move or hide lines, such as
// alignment, call LookChanged alone.
void TextGraphic::LayoutChanged() {
    LookChanged();
    MarkLayoutOf(this);
}

void TextGraphic::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    LayoutChanged();
}
void TextGraphic::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 5000 on a label already at 1000 changes
    // nothing.
    size = std::clamp(size, 1, 1000);
    if (size == fontSize_) return;
    fontSize_ = size;
    LayoutChanged();
}
void TextGraphic::SetHorizontalOverflow(HorizontalOverflow o) {
    if (o == hOverflow_) return;
    hOverflow_ = o;
    LayoutChanged();
}
void TextGraphic::SetLineSpacing(float s) {
    // A NaN never equals itself, so storing one would make the cache check in Laid fail on every
    // call.
    s = std::isfinite(s) ? s : 1.0f;
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    LayoutChanged();
}
void TextGraphic::SetFontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    LayoutChanged();
}

std::string TextGraphic::plainText() const { return richText() ? RichTextParser::StripTags(text_) : text_; }

// Appends the tokens of every span in order, each measured at its span's size and weight. "a  b"
// then a newline and "c" gives a word, one blank token, a word, a newline and a word.
void TextGraphic::Tokenize(std::vector<Token>& tokens) const {
    const Cache& c = *cache_;
    const TextMeasurer& m = TextMeasurer::Current();
    bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    for (int si = 0; si < static_cast<int>(c.spans.size()); ++si) {
        const TextSpan& sp = c.spans[static_cast<size_t>(si)];
        // A span without a positive size of its own takes the label's.
        float size = sp.size > 0 ? sp.size : static_cast<float>(fontSize_);
        bool bold = baseBold || sp.bold;
        std::string_view s = sp.text;
        size_t i = 0;
        while (i < s.size()) {
            size_t start = i;
            char32_t cp = utf8::Next(s, i);
            Token t;
            t.span = si;
            if (cp == '\n') {
                t.newline = true;
            } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                t.space = true;
                while (i < s.size()) {
                    // Looks ahead on a copy of the index, so the character that ends the stretch
                    // is left for the next token.
                    size_t k = i;
                    char32_t n = utf8::Next(s, k);
                    if (n != ' ' && n != '\t' && n != 0x3000) break;
                    i = k;
                }
                t.text = std::string(s.substr(start, i - start));
            } else if (cp == '\r') {
                // Dropped without a token. Words and blanks stop at it too, so a carriage return
                // never reaches a token's text.
                continue;
            } else if (utf8::IsWide(cp)) {
                t.text = std::string(s.substr(start, i - start));  // a line may break after any wide character
            } else {
                while (i < s.size()) {
                    size_t k = i;
                    char32_t n = utf8::Next(s, k);
                    if (n == ' ' || n == '\t' || n == '\n' || n == '\r' || n == 0x3000 || utf8::IsWide(n)) break;
                    i = k;
                }
                t.text = std::string(s.substr(start, i - start));
            }
            if (!t.newline) t.width = m.Width(t.text, size, bold);
            tokens.push_back(std::move(t));
        }
    }
}

// Fills lines greedily; a maxWidth of 0 turns wrapping off. With a limit of 100, a word of 60, a
// space of 5 and a word of 50 would make 115, so the second word wraps and the first line ends up
// 60 wide. There is at least one line, even for empty text.
std::vector<TextGraphic::Line> TextGraphic::BreakLines(const std::vector<Token>& tokens, float maxWidth) const {
    const TextMeasurer& m = TextMeasurer::Current();
    const Cache& c = *cache_;
    bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    auto sizeOf = [&](int span) {
        float s = c.spans[static_cast<size_t>(span)].size;
        return s > 0 ? s : static_cast<float>(fontSize_);
    };
    std::vector<Line> lines(1);
    bool wrapped = false;  // the current line began at a wrap, not a break
    auto add = [&](const Token& t) {
        Line& l = lines.back();
        l.tokens.push_back(t);
        l.width += t.width;
    };
    auto wrap = [&]() {
        lines.emplace_back();
        wrapped = true;
    };
    for (const Token& t : tokens) {
        if (t.newline) {
            lines.emplace_back();
            wrapped = false;
            continue;
        }
        if (t.space) {
            // Blanks after a newline in the text are kept, as indentation.
            if (lines.back().tokens.empty() && wrapped) continue;  // no leading space after a wrap
            add(t);
            continue;
        }
        // An empty line doesn't wrap, or a word wider than the limit would leave a blank line
        // before it.
        if (maxWidth > 0 && lines.back().width + t.width > maxWidth && !lines.back().tokens.empty()) wrap();
        if (maxWidth > 0 && t.width > maxWidth) {
            // A word longer than a whole line breaks between characters.
            bool bold = baseBold || c.spans[static_cast<size_t>(t.span)].bold;
            std::string_view s = t.text;
            size_t i = 0;
            Token piece;
            piece.span = t.span;
            while (i < s.size()) {
                size_t k = i;
                utf8::Next(s, k);
                // The grown piece is measured as a whole, not summed by character. With characters
                // of 10 and a limit of 25, "abcde" becomes "ab", "cd" and "e".
                std::string next = piece.text + std::string(s.substr(i, k - i));
                float w = m.Width(next, sizeOf(t.span), bold);
                // The index stays put here, so the character is tried again on the new line. An
                // empty piece takes its character even if that is too wide; otherwise the loop
                // would never advance.
                if (w > maxWidth && !piece.text.empty()) {
                    add(piece);
                    wrap();
                    piece.text.clear();
                    piece.width = 0;
                    continue;
                }
                piece.text = std::move(next);
                piece.width = w;
                i = k;
            }
            if (!piece.text.empty()) add(piece);
            continue;
        }
        add(t);
    }
    for (Line& l : lines) {
        // Trailing spaces take no room at the end of a line.
        while (!l.tokens.empty() && l.tokens.back().space) {
            l.width -= l.tokens.back().width;
            l.tokens.pop_back();
        }
        float h = 0;
        for (const Token& t : l.tokens) h = std::max(h, m.LineHeight(sizeOf(t.span)));
        // A line without tokens still takes up the height of the label's own font size.
        l.height = h > 0 ? h : m.LineHeight(static_cast<float>(fontSize_));
    }
    return lines;
}

namespace {
// Spacing scales every line but the last: three lines of 20 at 1.5 give 30 + 30 + 20 = 80.
float TotalHeight(const std::vector<float>& heights, float spacing) {
    float total = 0;
    for (size_t i = 0; i < heights.size(); ++i) total += i + 1 < heights.size() ? heights[i] * spacing : heights[i];
    return total;
}
}  // namespace

// Returns the cached layout or builds a new one. A rebuild replaces the cache, so a reference from
// here or from runs() must not be held across later changes. Without a RectTransform the text is
// laid out in an empty rect.
const TextGraphic::Cache& TextGraphic::Laid() const {
    RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->rect() : Rect{};
    bool rich = richText();
    uint64_t gen = TextMeasurer::Generation();
    // The colour counts as an input because it is written into the runs.
    if (cache_ && cache_->text == text_ && cache_->fontSize == fontSize_ && cache_->style == fontStyle_ &&
        cache_->alignment == alignment_ && cache_->h == hOverflow_ && cache_->v == vOverflow_ &&
        cache_->lineSpacing == lineSpacing_ && cache_->color == color() && cache_->rich == rich && cache_->rect == rect &&
        cache_->measurer == gen)
        return *cache_;
    auto c = std::make_shared<Cache>();
    c->text = text_;
    c->fontSize = fontSize_;
    c->style = fontStyle_;
    c->alignment = alignment_;
    c->h = hOverflow_;
    c->v = vOverflow_;
    c->lineSpacing = lineSpacing_;
    c->color = color();
    c->rich = rich;
    c->rect = rect;
    c->measurer = gen;
    if (rich) {
        c->spans = RichTextParser::Parse(text_);
    } else {
        TextSpan whole;
        whole.text = text_;
        c->spans.push_back(std::move(whole));
    }
    // Installed before its results exist, since Tokenize and BreakLines look up the spans through
    // cache_.
    cache_ = c;

    std::vector<Token> tokens;
    Tokenize(tokens);
    const TextMeasurer& m = TextMeasurer::Current();
    bool wrap = hOverflow_ == HorizontalOverflow::Wrap;

    // Preferred width: every line at its natural width.
    {
        auto natural = BreakLines(tokens, 0);
        float w = 0;
        for (auto& l : natural) w = std::max(w, l.width);
        // Rounded up, so that a rect given this width still holds the longest line: 99.2 asks for
        // 100.
        c->preferredWidth = std::ceil(w);
    }
    // A zero width must not reach BreakLines, where it means no wrapping; the tiny floor makes it
    // break at every chance instead.
    auto lines = BreakLines(tokens, wrap ? std::max(rect.width, 0.0001f) : 0);
    std::vector<float> heights;
    for (auto& l : lines) heights.push_back(l.height);
    // Measured before truncation, so a label can ask for the room its hidden lines need.
    c->preferredHeight = std::ceil(TotalHeight(heights, lineSpacing_));
    c->wrappedFor = rect.width;

    // Truncation keeps only the lines that fit entirely.
    size_t keep = lines.size();
    if (vOverflow_ == VerticalOverflow::Truncate) {
        keep = 0;
        float used = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            float need = used + lines[i].height;
            // A line must fit by its unscaled height, as spacing only counts between lines. In a
            // rect 50 high, lines of 20 at spacing 1.5 need 20, 50 and 80, so two are kept. The
            // small margin absorbs float rounding.
            if (need > rect.height + 0.01f) break;
            used += lines[i].height * lineSpacing_;
            keep = i + 1;
        }
    }
    heights.resize(keep);
    float contentHeight = TotalHeight(heights, lineSpacing_);
    float ax = AnchorX(alignment_), ay = AnchorYFromTop(alignment_);
    // y points up, so the spare height is taken off the top edge: with yMax 50, height 100,
    // content 40 and ay 0.5, the first line starts at 20.
    float top = rect.yMax() - (rect.height - contentHeight) * ay;
    bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    bool baseItalic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    Color labelColor = color();
    for (size_t li = 0; li < keep; ++li) {
        const Line& l = lines[li];
        float x = rect.x + (rect.width - l.width) * ax;
        // Reset for each line, so a run never continues from the line before.
        int openSpan = -1;
        for (const Token& tok : l.tokens) {
            const Token* t = &tok;
            const TextSpan& sp = c->spans[static_cast<size_t>(t->span)];
            // Neighbouring tokens of one span join the open run, which keeps words and the blanks
            // between them in one piece.
            if (openSpan == t->span) {
                TextRun& r = c->runs.back();
                r.text += t->text;
                r.size.x += t->width;
                x += t->width;
                continue;
            }
            TextRun r;
            r.text = t->text;
            r.fontSize = sp.size > 0 ? sp.size : static_cast<float>(fontSize_);
            r.bold = baseBold || sp.bold;
            r.italic = baseItalic || sp.italic;
            // A markup colour at alpha 0.5 on a label at alpha 0.5 is drawn at 0.25, so fading the
            // label fades all its text.
            r.color = sp.hasColor ? Color{sp.color.r, sp.color.g, sp.color.b, sp.color.a * labelColor.a} : labelColor;
            float h = m.LineHeight(r.fontSize);
            r.position = {x, top - (l.height - h)};  // runs of one line share its bottom
            r.size = {t->width, h};
            x += t->width;
            c->runs.push_back(std::move(r));
            openSpan = t->span;
        }
        top -= l.height * lineSpacing_;
    }
    // Runs of blank space only draw nothing.
    std::erase_if(c->runs, [](const TextRun& r) { return r.text.find_first_not_of(" \t") == std::string::npos; });
    return *c;
}

const std::vector<TextRun>& TextGraphic::runs() const { return Laid().runs; }
float TextGraphic::preferredWidth() const { return Laid().preferredWidth; }
float TextGraphic::preferredHeight() const { return Laid().preferredHeight; }

// The height depends on the rect's current width when wrapping, so the width has to be settled
// before axis 1 is asked for.
LayoutSizes TextGraphic::LayoutInput(int axis) const {
    return {0, axis == 0 ? preferredWidth() : preferredHeight(), -1};
}

bool TextGraphic::SetField(const std::string& name, const FieldValue& v) {
    static const std::string_view kH[] = {"Wrap", "Overflow"};
    static const std::string_view kV[] = {"Truncate", "Overflow"};
    static const std::string_view kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    // Called up front because the enum fields below are written straight into their members,
    // without the setters that would report the change.
    LookChanged();
    if (name == "text") {
        if (v.kind == FieldValue::Kind::Null) {
            SetText("");
            return true;
        }
        if (v.kind != FieldValue::Kind::String) return false;
        SetText(v.str);
        return true;
    }
    if (name == "fontSize") {
        if (!IsNumberField(v)) return false;
        SetFontSize(v.AsInt());
        return true;
    }
    if (name == "lineSpacing") {
        if (!IsNumberField(v)) return false;
        SetLineSpacing(v.AsFloat());
        return true;
    }
    if (name == "alignment") return ReadEnum(v, kTextAnchorNames, alignment_);
    if (name == "horizontalOverflow") return ReadEnum(v, kH, hOverflow_);
    if (name == "verticalOverflow") return ReadEnum(v, kV, vOverflow_);
    if (name == "fontStyle") return ReadEnum(v, kStyles, fontStyle_);
    return Graphic::SetField(name, v);
}

}  // namespace engine
