/*
 * Shows accessories that can be bought with the goods as a strip of picture tiles, above a summary
 * and a combined-buy button. setCellContent splits the list into pages built by createMyView; it
 * shows one page directly and several in an auto-scrolling carousel. A tap on a picture flips that
 * record's selected flag, redraws its frame and tells the delegate the index. The button asks the
 * delegate to buy.
 */
#include "deals/GoodsDetailRelateGoodsCell.h"

#include <algorithm>

#include "deals/Goods.h"
#include "deals/GoodsDetailRelateGoodsCellDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kRelateGap = 5;          // between tiles, and around the lines and the button
constexpr double kRelateImageTop = 10;    // the picture's top inside its tile
constexpr double kRelateNameHeight = 15;  // one line of 12 points
constexpr double kRelateLineHeight = 21;
constexpr double kRelateButtonHeight = 40;
constexpr double kRelateTickedBorder = 3;
constexpr double kRelatePlainBorder = 0.6;

double relateRowWidth() { return Screen::main().bounds().width(); }
// The side of a tile: three to a page, 5 points before each, with 3 points to spare at the right.
double relateTileSide() { return (relateRowWidth() - 18) / 3; }

// A ticked accessory's picture has a thick orange frame, an unticked one a faint grey line.
void showTicked(View& picture, bool ticked) {
    picture.setBorderWidth(ticked ? kRelateTickedBorder : kRelatePlainBorder);
    picture.setBorderColor(ticked ? homerow::accentColor() : Color::gray(0.5, 0.2));
}

std::shared_ptr<Label> makeRelateLine(double y, const std::string& text) {
    auto label = homerow::makeLabel(Rect(10, y, relateRowWidth() - 20, kRelateLineHeight), 15, Color::gray(0.4),
                                    TextAlignment::Center);
    label->setNumberOfLines(1);
    label->setText(text);
    return label;
}

}  // namespace

// The height adds the strip's W/3, three 21-point lines each with 5 points above, 5 points more
// and the 40-point button: W/3 + 5 + 3·26 + 40 = W/3 + 123. On a 375-wide screen that is 248, and
// the button ends at the row's bottom.
double GoodsDetailRelateGoodsCell::cellHeight() { return relateRowWidth() / 3 + 123; }

GoodsDetailRelateGoodsCell::GoodsDetailRelateGoodsCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = relateRowWidth();
    setFrame(Rect(0, 0, W, cellHeight()));
    contentView()->setFrame(Rect(0, 0, W, cellHeight()));
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());

    double y = W / 3 + kRelateGap;
    numsLabel_ = makeRelateLine(y, "已选择0个配件");
    y += kRelateLineHeight + kRelateGap;
    priceLabel_ = makeRelateLine(y, "搭配价：￥0.00");
    y += kRelateLineHeight + kRelateGap;
    referencePriceLabel_ = makeRelateLine(y, "参考价：￥0.00");
    y += kRelateLineHeight + kRelateGap;
    contentView()->addSubview(numsLabel_);
    contentView()->addSubview(priceLabel_);
    contentView()->addSubview(referencePriceLabel_);

    submitBtn_ = std::make_shared<Button>(Rect(10, y, W - 20, kRelateButtonHeight));
    submitBtn_->setTitle(std::string("合并购买"), ControlState::Normal);
    submitBtn_->setTitleColor(Color::white(), ControlState::Normal);
    submitBtn_->titleLabel()->setFont(Font::systemFont(16));
    submitBtn_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    submitBtn_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    // The tap finds its row by walking up from the button, so the button holds no reference to the
    // row.
    submitBtn_->addTarget(
        [](Control& sender) {
            if (auto* row = sender.nearestAncestor<GoodsDetailRelateGoodsCell>()) row->doneAction();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(submitBtn_);
}

void GoodsDetailRelateGoodsCell::clearStrip() {
    if (singlePage_) singlePage_->removeFromSuperview();
    // Leaving the row stops the carousel's page timer.
    if (carousel_) carousel_->removeFromSuperview();
    for (auto& page : pages_) page->removeFromSuperview();
    singlePage_.reset();
    carousel_.reset();
    pages_.clear();
    imageButtons_.clear();
}

void GoodsDetailRelateGoodsCell::setCellContent(const std::vector<std::shared_ptr<Goods>>& list) {
    // The old pages, carousel and picture buttons go first, so a refill never stacks strips.
    clearStrip();
    // An emptied list must not leave the old records tappable.
    goodsArray_ = list;
    const double W = relateRowWidth();
    // The count rounds up, so a partly filled last page still counts: at three tiles a page, 7
    // goods give (7 + 2) / 3 = 3 pages, the last holding one. An empty list gives none, and the
    // row shows only its labels and button.
    const std::size_t pageCount = (list.size() + kTilesPerPage - 1) / kTilesPerPage;
    for (std::size_t p = 0; p < pageCount; ++p) pages_.push_back(createMyView(list, p * kTilesPerPage));
    if (pages_.empty()) return;

    if (pages_.size() == 1) {
        singlePage_ = pages_.front();
        contentView()->addSubview(singlePage_);
        return;
    }
    carousel_ = CarouflowView3::carouflowViewWithFrame(Rect(0, 0, W, W / 3), pages_);
    // The delegate shares ownership with the row while pointing at its CarouflowView3Delegate
    // part; a row not held by a shared_ptr leaves the carousel without one.
    if (auto self = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(weak_from_this().lock()))
        carousel_->setDelegate(
            std::shared_ptr<CarouflowView3Delegate>(self, static_cast<CarouflowView3Delegate*>(this)));
    carousel_->setPageControlDotSize(Size(4, 4));
    carousel_->setDotColor(homerow::accentColor());
    carousel_->setPageControlAliment(1);
    carousel_->setAutoScrollTimeInterval(kAutoScrollSeconds);
    contentView()->addSubview(carousel_);
}

std::shared_ptr<View> GoodsDetailRelateGoodsCell::createMyView(const std::vector<std::shared_ptr<Goods>>& list,
                                                               std::size_t index) {
    goodsArray_ = list;
    const double W = relateRowWidth();
    const double T = relateTileSide();
    auto page = std::make_shared<View>(Rect(0, 0, W, W / 3 - 0.5));
    page->setBackgroundColor(Color::white());

    // A picture's action holds the row weakly: the carousel keeps the pages, and they must not keep the row.
    std::weak_ptr<View> weakRow = weak_from_this();
    const std::size_t end = std::min(list.size(), index + kTilesPerPage);
    for (std::size_t i = index; i < end; ++i) {
        const double k = static_cast<double>(i - index);
        // Tiles are T = (W − 18) / 3 square, each 5 points after the last. On a 375-wide screen T
        // = 119, and the tiles start at 5, 129 and 253, the last ending at 372.
        auto tile = std::make_shared<View>(Rect(kRelateGap + k * (T + kRelateGap), 0, T, T));
        tile->setBackgroundColor(Color::white());
        page->addSubview(tile);

        auto picture = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
        // The picture is inset 5 points on each side and leaves 41 points below for the name. When
        // T is 119 the picture is 109 by 78, and the name line starts at y 93.
        picture->setFrame(Rect(kRelateGap, kRelateImageTop, T - 10, T - 41));
        picture->setClipsToBounds(true);
        picture->setContentMode(ContentMode::ScaleAspectFill);
        picture->setCornerRadius(1);
        // The tag is the record's index in the whole list, not in the page, so a tap on any page
        // finds its record in goodsArray_ directly.
        picture->setTag(static_cast<std::int64_t>(i));
        picture->addTarget(
            [weakRow](Control& sender) {
                // If the row can no longer be reached through its weak reference, the action falls
                // back to the row above the button in the view tree, if there is one.
                if (auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(weakRow.lock()))
                    row->goRelateGoodsDetailsAction(sender);
                else if (auto* holder = sender.nearestAncestor<GoodsDetailRelateGoodsCell>())
                    holder->goRelateGoodsDetailsAction(sender);
            },
            ControlEvent::TouchUpInside);
        tile->addSubview(picture);
        imageButtons_.push_back(picture);

        auto name = homerow::makeLabel(
            Rect(kRelateGap, picture->frame().maxY() + kRelateGap, T - 10, kRelateNameHeight), 12, Color::gray(0.4));
        name->setNumberOfLines(1);
        tile->addSubview(name);

        const auto& goods = list[i];
        // A null record draws as an unticked tile with no picture address and no name.
        showTicked(*picture, goods && goods->isSelected());
        picture->setImageURL(goods ? goods->image() : std::string());
        name->setText(goods ? goods->name() : std::string());
    }
    return page;
}

void GoodsDetailRelateGoodsCell::goRelateGoodsDetailsAction(Control& button) {
    const std::int64_t i = button.tag();
    // Tags outside the current list, as after a refill with fewer records, and null records are
    // ignored.
    if (i < 0 || static_cast<std::uint64_t>(i) >= goodsArray_.size() || !goodsArray_[i]) return;
    Goods& goods = *goodsArray_[i];
    // Flips the flag on the shared Goods record itself, then redraws only this picture's frame
    // before telling the delegate.
    goods.setIsSelected(!goods.isSelected());
    showTicked(button, goods.isSelected());
    if (auto d = delegate()) d->relateGoodsSelected(i);
}

void GoodsDetailRelateGoodsCell::doneAction() {
    if (auto d = delegate()) d->buyRelateGoods();
}

}  // namespace norvi
