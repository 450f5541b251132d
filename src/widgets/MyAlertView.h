#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"

namespace norvi {

class Button;
class Image;
class Label;

// An older save dialog drawn over the system alert: a background picture, two labels and two blue
// buttons. Its buttons act on nothing (no screen creates the dialog).
class MyAlertView : public AlertView {
public:
    MyAlertView(std::shared_ptr<Image> backgroundImage, std::shared_ptr<Image> contentImage);
    std::string className() const override { return "MyAlertView"; }

    // Shows the alert, then places it at (350, 300, 320, 191).
    void show();
    // Hides every plain image view and every button among the subviews.
    void layoutSubviews() override;
    // Draws the background picture at its natural size from the top-left corner.
    void draw(GraphicsContext& context, const Rect& rect) override;

    const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<Image>& contentImage() const { return contentImage_; }
    const std::shared_ptr<Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<Label>& maxLabel() const { return maxLabel_; }
    const std::shared_ptr<Button>& minusBtn() const { return minusBtn_; }
    const std::shared_ptr<Button>& addBtn() const { return addBtn_; }

private:
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> contentImage_;
    // Declared for the dialog's counter; never filled.
    std::shared_ptr<Label> countLabel_, maxLabel_;
    std::shared_ptr<Button> minusBtn_, addBtn_;
};

}  // namespace norvi
