#include "deals/GoodsDetailCell2.h"

#include <algorithm>

#include "core/Theme.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsAttrList.h"
#include "deals/GoodsDetailCell2Delegate.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kAttrLeft = 15;
constexpr double kAttrTop = 15;
constexpr double kAttrTitleTop = 17;
constexpr double kAttrTitleGap = 6;   // between the title and the first button
constexpr double kAttrButtonGap = 8;  // between buttons of one line
constexpr double kAttrLineGap = 5;    // between lines of buttons
constexpr double kAttrTitlePadding = 12;
constexpr double kAttrTitleWrap = 200;  // where the attribute's name wraps when measured
constexpr double kAttrOptionMax = 250;  // the widest an option's title is measured
constexpr double kAttrWideTitle = 80;   // over this, further lines start at the left edge
constexpr double kAttrBottomGap = 10;   // from the last line of buttons to the row's end

double attrRowWidth() { return Screen::main().bounds().width(); }

Font optionFont() { return Font::systemFont(13); }

// An option title's width on its one line, at most 250 points.
double optionTitleWidth(const std::string& title) {
    return std::min(TextMetrics::widthOf(title, optionFont()), kAttrOptionMax);
}

Color unselectedBorder() { return Color::gray(0.4, 0.5); }

const Font& attrTitleFont() {
    static const Font font = Font::systemFont(15);
    return font;
}

// Where the option buttons go, from (x0, y): the first after the attribute's title, each next one after the
// one before, or at the start of a new line when the next would pass the row's end (a new line starts at the
// left edge under a title wider than 80 points, else under the first button). The row's layout and its
// measure both place the buttons through here.
class OptionFlow {
public:
    OptionFlow(double x0, double y, double titleWidth, double rowWidth)
        : x0_(x0), x_(x0), y_(y), titleWidth_(titleWidth), rowWidth_(rowWidth) {}

    // The frame of the option titled `title`, the first one when `first`; next: the following option's title,
    // nothing for the last.
    Rect place(bool first, const std::string& title, const std::string* next) {
        const double bx = first ? x_ + titleWidth_ + kAttrTitleGap : x_;
        const double bw = optionTitleWidth(title) + kAttrTitlePadding;
        const Rect frame(bx, y_, bw, GoodsDetailCell2::kButtonHeight);
        if (!next) return frame;
        if (optionTitleWidth(*next) + (bx + bw + kAttrButtonGap) + kAttrTitlePadding > rowWidth_ - x0_) {
            y_ += GoodsDetailCell2::kButtonHeight + kAttrLineGap;
            x_ = titleWidth_ > kAttrWideTitle ? x0_ : x0_ + titleWidth_ + kAttrTitleGap;
        } else {
            x_ = bx + bw + kAttrButtonGap;
        }
        return frame;
    }
    // Below the last line of buttons.
    double bottom() const { return y_ + GoodsDetailCell2::kButtonHeight + 3; }

private:
    double x0_, x_, y_, titleWidth_, rowWidth_;
};

}  // namespace

GoodsDetailCell2::GoodsDetailCell2(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

double GoodsDetailCell2::setCellContent(const GoodsAttr& attr, std::uint64_t row, std::int32_t attrTag) {
    rowIndex_ = row;
    attrBtnArray_.clear();
    // A refill replaces what the earlier fill showed: its panel goes with its buttons and title.
    if (bottomView_) bottomView_->removeFromSuperview();
    const double W = attrRowWidth();
    bottomView_ = std::make_shared<View>(Rect(0, 0, W, 50));
    bottomView_->setBackgroundColor(Color::white());
    contentView()->addSubview(bottomView_);

    const std::string title = attr.attr_name() + ":";
    const Font& titleFont = attrTitleFont();
    attrTitlesize_ = TextMetrics::sizeOf(title, titleFont, kAttrTitleWrap);
    attr_title_ = std::make_shared<Label>(Rect(kAttrLeft, kAttrTitleTop, attrTitlesize_.width, 21));
    attr_title_->setFont(titleFont);
    attr_title_->setTextColor(Theme::detailGrey());
    attr_title_->setText(title);
    bottomView_->addSubview(attr_title_);

    const double below = createBtn(attr.goodsAttrList(), kAttrLeft, kAttrTop, attrTag);
    bottomView_->addSubview(homerow::makeLine(Rect(0, 0, W, 0.5)));

    // The height rowHeight gives: the buttons are placed through the same flow.
    const double height = below + kAttrBottomGap;
    homerow::setHeight(*bottomView_, height);
    return height;
}

double GoodsDetailCell2::createBtn(const std::vector<std::shared_ptr<GoodsAttrList>>& options, double x, double y,
                                   std::int32_t attrTag) {
    OptionFlow flow(x, y, attrTitlesize_.width, attrRowWidth());
    // A scratch row that only measures is not shared: its buttons lead nowhere.
    std::weak_ptr<GoodsDetailCell2> weak;
    if (!weak_from_this().expired()) weak = std::static_pointer_cast<GoodsDetailCell2>(shared_from_this());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const GoodsAttrList& option = *options[i];
        const std::string* next = i + 1 < options.size() ? &options[i + 1]->attr_list_name() : nullptr;
        auto button = std::make_shared<Button>(flow.place(i == 0, option.attr_list_name(), next));
        for (std::uint32_t state : {ControlState::Normal, ControlState::Highlighted, ControlState::Selected})
            button->setTitle(option.attr_list_name(), state);
        button->titleLabel()->setFont(optionFont());
        button->setTitleColor(Theme::detailGrey(), ControlState::Normal);
        button->setTitleColor(Theme::accent(), ControlState::Highlighted);
        button->setTitleColor(Theme::accent(), ControlState::Selected);
        button->setBorderWidth(1);
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setTag(option.attr_list_id());
        showSelected(*button, option.attr_list_id() == attrTag);
        button->addTarget(
            [weak](Control& sender) {
                if (auto row = weak.lock()) row->onAttrClick(sender);
            },
            ControlEvent::TouchUpInside);
        bottomView_->addSubview(button);
        attrBtnArray_.push_back(button);
    }
    return flow.bottom();
}

double GoodsDetailCell2::rowHeight(const GoodsAttr& attr) {
    const double titleWidth = TextMetrics::sizeOf(attr.attr_name() + ":", attrTitleFont(), kAttrTitleWrap).width;
    OptionFlow flow(kAttrLeft, kAttrTop, titleWidth, attrRowWidth());
    const auto& options = attr.goodsAttrList();
    for (std::size_t i = 0; i < options.size(); ++i)
        flow.place(i == 0, options[i]->attr_list_name(),
                   i + 1 < options.size() ? &options[i + 1]->attr_list_name() : nullptr);
    return flow.bottom() + kAttrBottomGap;
}

void GoodsDetailCell2::showSelected(Button& button, bool selected) {
    button.setSelected(selected);
    button.setBorderColor(selected ? Theme::accent() : unselectedBorder());
}

void GoodsDetailCell2::onAttrClick(Control& tapped) {
    for (const auto& button : attrBtnArray_) showSelected(*button, button.get() == &tapped);
    attr_id_ = std::to_string(tapped.tag());
    if (auto d = delegate()) d->changeAtrr(attr_id_, std::to_string(rowIndex_));
}

}  // namespace norvi
