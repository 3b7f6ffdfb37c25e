#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// A piece of laid-out text to draw: one line's stretch of one style. The
// position is the top left of the run's box in the label's local rect space
// (y up); the colour already carries the label's colour (markup colours keep
// their own tint but take the label's alpha).
struct TextRun {
    std::string text;
    Color color;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    Vec2 position;
    Vec2 size;
};

// Base of the text labels: the text, its size, colour, alignment, wrapping
// and line breaks, laid out into runs (through the installed TextMeasurer)
// that the renderer draws one by one.
class TextGraphic : public Graphic, public ILayoutElement {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        if (a == alignment_) return;
        alignment_ = a;
        LookChanged();
    }
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o) {
        if (o == vOverflow_) return;
        vOverflow_ = o;
        LookChanged();
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);

    // Whether markup in the text takes effect.
    virtual bool richText() const = 0;
    // The text without markup (the text itself for a plain label).
    std::string plainText() const;

    // The text laid out in the current rect.
    const std::vector<TextRun>& runs() const;
    // Width of the text on one line per line break (no wrapping), and height
    // of the text wrapped to the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    LayoutSizes LayoutInput(int axis) const override;

    // Graphic's fields and "text", "fontSize", "alignment", "horizontalOverflow"
    // ("Wrap"/"Overflow"), "verticalOverflow" ("Truncate"/"Overflow"),
    // "lineSpacing", "fontStyle" ("Normal"/"Bold"/"Italic"/"BoldAndItalic").
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    TextGraphic(Color defaultColor, VerticalOverflow defaultVertical);
    void LayoutChanged();

private:
    struct Token;
    struct Line;
    struct Cache;
    void Tokenize(std::vector<Token>& tokens) const;
    std::vector<Line> BreakLines(const std::vector<Token>& tokens, float maxWidth) const;
    const Cache& Laid() const;

    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_;
    float lineSpacing_ = 1;
    FontStyle fontStyle_ = FontStyle::Normal;
    mutable std::shared_ptr<Cache> cache_;
};

}  // namespace engine
