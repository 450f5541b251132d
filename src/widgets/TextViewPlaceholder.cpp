/*
 * Shows a placeholder in a text view by storing the wording as the view's text, in its own colour.
 * Each method compares the view's text with the wording to tell which one is showing.
 */
#include "widgets/TextViewPlaceholder.h"

#include "platform/ui/TextView.h"

namespace norvi {

TextViewPlaceholder::TextViewPlaceholder(std::shared_ptr<TextView> view, std::string wording, Color wordingColor,
                                         Color textColor)
    : view_(std::move(view)), wording_(std::move(wording)), wordingColor_(wordingColor), textColor_(textColor) {
    // The view starts out showing the wording.
    setText("");
}

void TextViewPlaceholder::setText(const std::string& text) {
    if (!view_) return;
    view_->setText(text.empty() ? wording_ : text);
    view_->setTextColor(text.empty() ? wordingColor_ : textColor_);
}

// Typed text that equals the wording also reads as empty.
std::string TextViewPlaceholder::text() const { return showsWording() ? std::string() : view_->text(); }

bool TextViewPlaceholder::showsWording() const { return !view_ || view_->text() == wording_; }

void TextViewPlaceholder::didBeginEditing() {
    // Real text stays in place when editing begins; only the wording is cleared.
    if (!view_ || view_->text() != wording_) return;
    view_->setText("");
    view_->setTextColor(textColor_);
}

void TextViewPlaceholder::didEndEditing() {
    if (view_ && view_->text().empty()) setText("");
}

}  // namespace norvi
