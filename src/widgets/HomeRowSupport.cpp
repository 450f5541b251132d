/*
 * Builds and lays out the small views that list rows share: placeholder pictures, plain labels,
 * distance text and struck-through prices. fitText sizes a label to its text, and placeStruckPrice
 * uses it to measure the price before drawing the line across it.
 */
#include "widgets/HomeRowSupport.h"

#include "core/MyTool.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi::homerow {

std::shared_ptr<ImageView> makePicture(const Rect& frame) {
    auto picture = std::make_shared<ImageView>(frame);
    picture->setImage(Image::named("nopic.png"));
    picture->setContentMode(ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setBorderWidth(0.4);
    picture->setBorderColor(Color::gray(0.5, 0.2));
    picture->setCornerRadius(1);
    return picture;
}

void loadPicture(const std::shared_ptr<ImageView>& view, const std::string& url) {
    MyTool::downloadImage(url, Image::named("nopic.png"), view);
}

std::shared_ptr<Label> makeLabel(const Rect& frame, double fontSize, const Color& color, TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::string distanceText(std::int32_t metres) {
    if (metres == 0) return "";
    if (metres < 100) return "<0.1km";
    if (metres > 10000) return ">10km";
    // For example, 1500 gives "1.5km". At exactly 100 the result is "0.1km" and at exactly 10000
    // it is "10.0km", since the checks above only catch values beyond these bounds.
    char buffer[32];
    // Divided as single-precision floats, as the distance was sent.
    std::snprintf(buffer, sizeof buffer, "%.1fkm", static_cast<double>(static_cast<float>(metres) / 1000.0f));
    return buffer;
}

double fitText(Label& label, const std::string& text, double extra, double within) {
    label.setText(text);
    const double width = within > 0 ? TextMetrics::sizeOf(text, label.font(), within, 1).width
                                    : TextMetrics::widthOf(text, label.font());
    setWidth(label, width + extra);
    return width;
}

void placeStruckPrice(const View& before, Label& price, View& line, const std::string& text) {
    Rect f = price.frame();
    f.origin.x = before.frame().maxX();
    price.setFrame(f);
    const double width = fitText(price, text, 18, 200);
    // For example, `before` ending at x 100, a price frame at y 10 and 20 high and a measured
    // width of 50 give a label at x 100 that is 68 wide, and a line Rect(98, 19.6, 54, 0.8).
    line.setFrame(Rect(f.x() - 2, f.y() + f.height() / 2 - 0.4, width + 4, 0.8));
}

}  // namespace norvi::homerow
