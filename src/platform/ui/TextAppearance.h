#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TextAlignment.h"

namespace norvi {

// How an editable view draws its text: font, colour and alignment, kept once for the field and the text
// view (they differ only in the default font size).
class TextAppearance {
public:
    explicit TextAppearance(double defaultFontSize) : font_(Font::systemFont(defaultFontSize)) {}

    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }

private:
    Font font_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace norvi
