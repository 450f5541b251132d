/*
 * Builds a save dialog over the platform alert. The constructor adds two labels and two blue
 * buttons tagged 1 and 2. show() moves the alert after the base class has placed it.
 * layoutSubviews hides image views and buttons once the base layout is done. draw paints the
 * background picture over the base drawing.
 */
#include "widgets/MyAlertView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

MyAlertView::MyAlertView(std::shared_ptr<Image> backgroundImage, std::shared_ptr<Image> contentImage)
    : backgroundImage_(std::move(backgroundImage)), contentImage_(std::move(contentImage)) {
    setBackgroundColor(Color::gray(0.5));
    // Labels and buttons are added only as subviews; no member keeps a reference to them.
    auto label = [this](const Rect& frame, const char* text) {
        auto l = std::make_shared<Label>(frame);
        l->setText(text);
        addSubview(l);
    };
    label(Rect(20, 20, 136, 21), "保存为可编辑文件");
    label(Rect(20, 65, 85, 21), "另存到相册");
    auto button = [this](const Rect& frame, const char* title, int tag) {
        auto b = std::make_shared<Button>(frame);
        b->setTitle(std::string(title), ControlState::Normal);
        b->setTag(tag);
        b->setBackgroundColor(Color::blue());
        addSubview(b);
    };
    button(Rect(20, 118, 86, 36), "确定", 1);
    button(Rect(199, 118, 86, 36), "取消", 2);
}

void MyAlertView::show() {
    AlertView::show();
    setFrame(Rect(350, 300, 320, 191));
}

void MyAlertView::layoutSubviews() {
    AlertView::layoutSubviews();
    for (auto& v : subviews()) {
        // The class name must be exactly "ImageView", while dynamic_pointer_cast also matches any
        // subclass of Button.
        if (v->className() == "ImageView" || std::dynamic_pointer_cast<Button>(v)) v->setHidden(true);
    }
}

void MyAlertView::draw(GraphicsContext& context, const Rect& rect) {
    AlertView::draw(context, rect);
    if (backgroundImage_) context.drawImage(*backgroundImage_, Rect(Point(0, 0), backgroundImage_->size()));
}

}  // namespace norvi
