#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Color.h"

namespace norvi {

class TextView;

// A placeholder for a multi-line text view, which has none of its own: the wording stands in the view as its
// text, in a light grey, while nothing is typed. Editing that begins on the wording empties the view and
// turns the text dark; editing that ends empty puts the wording back. While the wording shows, the view
// counts as empty (text() answers ""). The screen, as the text view's delegate, forwards its begin and end
// editing calls here.
class TextViewPlaceholder {
public:
    TextViewPlaceholder(std::shared_ptr<TextView> view, std::string wording, Color wordingColor = Color::gray(0.6, 0.6),
                        Color textColor = Color::gray(0.24, 1));

    // Shows the wording (an empty text) or the text in the text colour.
    void setText(const std::string& text);
    // What the user wrote: "" while the wording shows.
    std::string text() const;
    bool showsWording() const;
    const std::string& wording() const { return wording_; }

    void didBeginEditing();
    void didEndEditing();

private:
    std::shared_ptr<TextView> view_;
    std::string wording_;
    Color wordingColor_;
    Color textColor_;
};

}  // namespace norvi
