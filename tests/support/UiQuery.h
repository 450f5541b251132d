#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class Label;

// Finding views in a tree the way a test talks about a screen: by class, tag, label text or button title.
// The finders that look for something a person would see skip hidden views and their subviews.

// Whether the view and all its ancestors are shown.
bool isShownInTree(const View& view);

// Every view of the class in the tree (the root too), depth first in subview order.
template <typename T>
std::vector<std::shared_ptr<T>> findAll(const std::shared_ptr<View>& root) {
    std::vector<std::shared_ptr<T>> out;
    if (!root) return out;
    if (auto t = std::dynamic_pointer_cast<T>(root)) out.push_back(t);
    for (auto& s : root->subviews()) {
        auto more = findAll<T>(s);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <typename T>
std::shared_ptr<T> findFirst(const std::shared_ptr<View>& root) {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<View> findByTag(const std::shared_ptr<View>& root, std::int64_t tag);
// A shown label whose text is exactly the text / contains the text.
std::shared_ptr<Label> findLabel(const std::shared_ptr<View>& root, const std::string& text);
std::shared_ptr<Label> findLabelContaining(const std::shared_ptr<View>& root, const std::string& text);
// A shown button whose current title is the title (its own title label is not searched separately).
std::shared_ptr<Button> findButton(const std::shared_ptr<View>& root, const std::string& title);
// Taps the shown button with the title; false when there is none.
bool tapButton(const std::shared_ptr<View>& root, const std::string& title);
// Texts a person would read, in tree order: label texts and button titles (shown, non-empty).
std::vector<std::string> visibleTexts(const std::shared_ptr<View>& root);

}  // namespace norvi
