#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextAttributes.h"

namespace norvi {

class Image;
class View;

// A button of a navigation bar or toolbar: a title, an image or a custom view, with an action.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem {
        None,
        Done,
        Cancel,
        Edit,
        Save,
        Add,
        FlexibleSpace,
        FixedSpace,
        Compose,
        Reply,
        Action,
        Organize,
        Bookmarks,
        Search,
        Refresh,
        Stop,
        Camera,
        Trash,
        Play,
        Pause,
        Rewind,
        FastForward
    };
    using Action = std::function<void(BarButtonItem&)>;

    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> withTitle(const std::string& title, Style style, Action action);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, Style style, Action action);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> withSystemItem(SystemItem item, Action action);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& t) { title_ = t; }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> i) { image_ = std::move(i); }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> v) { customView_ = std::move(v); }
    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    SystemItem systemItem() const { return systemItem_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t t) { tag_ = t; }
    double width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    void setAction(Action a) { action_ = std::move(a); }
    bool hasAction() const { return static_cast<bool>(action_); }

    // Own tint / title attributes, else the class-wide appearance.
    std::optional<Color> tintColor() const;
    void setTintColor(const std::optional<Color>& c) { tintColor_ = c; }
    TextAttributes titleTextAttributes(std::uint32_t state = ControlState::Normal) const;
    void setTitleTextAttributes(const TextAttributes& a, std::uint32_t state = ControlState::Normal) {
        titleAttributes_[state] = a;
    }

    struct Appearance {
        std::optional<Color> tintColor;
        std::map<std::uint32_t, TextAttributes> titleTextAttributes;
    };
    // Class-wide look that every item without its own picks up.
    static Appearance& appearance();
    static void resetAppearanceForTesting() { appearance() = Appearance(); }

    // A person's tap: a custom view that is a control is tapped (its own actions run); otherwise the
    // item's action runs. Nothing while disabled.
    void tap();
    // "title", "image name" or the custom view's class, for describe().
    std::string describeContent() const;

private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<View> customView_;
    Style style_ = Style::Plain;
    SystemItem systemItem_ = SystemItem::None;
    bool enabled_ = true;
    std::int64_t tag_ = 0;
    double width_ = 0;
    Action action_;
    std::optional<Color> tintColor_;
    std::map<std::uint32_t, TextAttributes> titleAttributes_;
};

}  // namespace norvi
