#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace norvi {

class Image;
class JJMenuButton;

// One entry of the top menu: its title, optional image and colours, and the button that shows it.
class JJMenuItem {
public:
    static std::shared_ptr<JJMenuItem> itemWithTitle(const std::string& title, std::shared_ptr<Image> image);
    // The badge value is accepted and not shown.
    static std::shared_ptr<JJMenuItem> initWithTitle(const std::string& title, std::shared_ptr<Image> image,
                                                     const std::string& badgeValue);
    JJMenuItem(const std::string& title, std::shared_ptr<Image> image, const std::string& badgeValue = "");

    // "HelveticaNeue-Medium" 14 until set; a font or title set later does not reach the button.
    Font itemFont() const { return itemFont_.value_or(Font("HelveticaNeue-Medium", 14)); }
    void setItemFont(const Font& f) { itemFont_ = f; }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    const std::shared_ptr<JJMenuButton>& button() const { return button_; }
    void setButton(std::shared_ptr<JJMenuButton> b) { button_ = std::move(b); }

    // Each setter passes the colour on to the button.
    const std::optional<Color>& itemTextColor() const { return itemTextColor_; }
    void setItemTextColor(const Color& c);
    const std::optional<Color>& selectedItemColor() const { return selectedItemColor_; }
    void setSelectedItemColor(const Color& c);
    const std::optional<Color>& selectedItemTextColor() const { return selectedItemTextColor_; }
    void setSelectedItemTextColor(const Color& c);

private:
    std::optional<Font> itemFont_;
    std::string title_;
    std::shared_ptr<JJMenuButton> button_;
    std::optional<Color> itemTextColor_;
    std::optional<Color> selectedItemColor_;
    std::optional<Color> selectedItemTextColor_;
};

}  // namespace norvi
