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

double attrRowWidth() { return Screen::main().bounds().width(); }

Font optionFont() { return Font::systemFont(13); }

// An option title's width on its one line, at most 250 points.
double optionTitleWidth(const std::string& title) {
    return std::min(TextMetrics::widthOf(title, optionFont()), kAttrOptionMax);
}

Color unselectedBorder() { return Color::gray(0.4, 0.5); }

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
    const Font titleFont = Font::systemFont(15);
    attrTitlesize_ = TextMetrics::sizeOf(title, titleFont, kAttrTitleWrap);
    attr_title_ = std::make_shared<Label>(Rect(kAttrLeft, kAttrTitleTop, attrTitlesize_.width, 21));
    attr_title_->setFont(titleFont);
    attr_title_->setTextColor(Theme::detailGrey());
    attr_title_->setText(title);
    bottomView_->addSubview(attr_title_);

    const double below = createBtn(attr.goodsAttrList(), kAttrLeft, kAttrTop, attrTag);
    bottomView_->addSubview(homerow::makeLine(Rect(0, 0, W, 0.5)));

    const double height = below + 10;
    homerow::setHeight(*bottomView_, height);
    return height;
}

double GoodsDetailCell2::createBtn(const std::vector<std::shared_ptr<GoodsAttrList>>& options, double x, double y,
                                   std::int32_t attrTag) {
    const double x0 = x;
    const double titleWidth = attrTitlesize_.width;
    const double W = attrRowWidth();
    // A scratch row that only measures is not shared: its buttons lead nowhere.
    std::weak_ptr<GoodsDetailCell2> weak;
    if (!weak_from_this().expired()) weak = std::static_pointer_cast<GoodsDetailCell2>(shared_from_this());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const GoodsAttrList& option = *options[i];
        const double bx = i == 0 ? x + titleWidth + kAttrTitleGap : x;
        const double bw = optionTitleWidth(option.attr_list_name()) + kAttrTitlePadding;
        auto button = std::make_shared<Button>(Rect(bx, y, bw, kButtonHeight));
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

        if (i + 1 == options.size()) break;
        const double next = optionTitleWidth(options[i + 1]->attr_list_name());
        if (next + (bx + bw + kAttrButtonGap) + kAttrTitlePadding > W - x0) {
            y += kButtonHeight + kAttrLineGap;
            x = titleWidth > kAttrWideTitle ? x0 : x0 + titleWidth + kAttrTitleGap;
        } else {
            x = bx + bw + kAttrButtonGap;
        }
    }
    return y + kButtonHeight + 3;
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
