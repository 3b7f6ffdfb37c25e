#pragma once
#include "engine/ui/TextGraphic.h"

namespace engine {

// A plain text label: the text is shown as written, unless markup is
// switched on for it ("richText").
class Text : public TextGraphic {
public:
    Text();
    bool richText() const override { return richText_; }
    void SetRichText(bool v);

    // TextGraphic's fields and "richText".
    bool SetField(const std::string& name, const FieldValue& value) override;

private:
    bool richText_ = false;
};

}  // namespace engine
