/*
 * Holds what a screen shows in a tab bar: an optional title, an image and a selected image, an
 * optional badge, an integer tag and an enabled flag. TabBar::describeState prints the title and
 * badge, and TabBarController::tapTab ignores taps on an item that is disabled.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace norvi {

class Image;

// What a screen shows in a tab bar.
class TabBarItem {
public:
    const std::optional<std::string>& title() const { return title_; }
    // An unset title prints as an empty quoted title in the bar's description.
    void setTitle(const std::optional<std::string>& t) { title_ = t; }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> i) { image_ = std::move(i); }
    const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<Image> i) { selectedImage_ = std::move(i); }
    // Nothing = no badge.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::optional<std::string>& v) { badgeValue_ = v; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t t) { tag_ = t; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
    std::optional<std::string> badgeValue_;
    std::int64_t tag_ = 0;
    // Items start enabled, so a new tab accepts taps.
    bool enabled_ = true;
};

}  // namespace norvi
