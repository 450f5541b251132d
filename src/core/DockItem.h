#pragma once

#include "platform/ui/Button.h"

namespace norvi {

// One button of the dock: the icon in the upper 60 %, the title below it; pressing shows no highlight.
class DockItem : public Button {
public:
    DockItem();
    explicit DockItem(const Rect& frame);
    std::string className() const override { return "DockItem"; }

    void setHighlighted(bool highlighted) override;
    Rect imageRectForContentRect(const Rect& contentRect) const override;
    Rect titleRectForContentRect(const Rect& contentRect) const override;

private:
    void setUp();
};

}  // namespace norvi
