#pragma once

#include <memory>
#include <optional>

namespace norvi {

class Image;

// Whether a navigation or tab bar is translucent. Until it is set, as on the phone, a bar is translucent
// unless its background image is fully opaque (a bar styled with a solid picture is opaque).
class BarTranslucency {
public:
    bool isTranslucent(const std::shared_ptr<Image>& background) const;
    void set(bool translucent) { set_ = translucent; }

private:
    std::optional<bool> set_;
    // The last background looked at, and whether it was opaque (its pixels never change).
    mutable std::weak_ptr<Image> checked_;
    mutable bool checkedOpaque_ = false;
};

}  // namespace norvi
