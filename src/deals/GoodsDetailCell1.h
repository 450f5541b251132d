#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Goods;
class GoodsOther;
class ImageView;
class Label;
class Timer;
class View;

// The goods detail's title row: title, brief, the service tags, the number sold and the sale countdown, on a
// white panel with 10 points of the table's background below it. Its height follows the brief and the tags;
// setCellContent answers it.
//
// The countdown ticks once a second while the row lives. Its timer holds the row weakly and the row owns the
// timer, so releasing the row stops it; a row runs one countdown at most, and its owner stops it with
// stopCountdown() when the screen leaves for good.
class GoodsDetailCell1 : public TableViewCell {
public:
    explicit GoodsDetailCell1(Style style = Style::Default, std::string reuseIdentifier = "");
    ~GoodsDetailCell1() override;
    std::string className() const override { return "GoodsDetailCell1"; }

    // Fills and lays out the row and answers its height. With at least one second of the sale left it
    // (re)starts the countdown from this record; with none it starts nothing and a running countdown shows
    // "已过期" at its next tick.
    double setCellContent(const Goods& goods);
    // The height setCellContent answers for the record, worked out from its brief and tags without a row.
    static double rowHeight(const Goods& goods);
    // Lays out the tags from (btn_x, btn_y), three to a line on any screen wider than 150 points, and answers
    // the y below them (btn_y for no tags).
    double createBtn(const std::vector<std::shared_ptr<GoodsOther>>& tags, double btn_x, double btn_y);
    // One countdown tick: shows the time left and counts one second off it; at none left it shows "已过期"
    // and stops the timer.
    void handleTimer();
    // Stops the countdown's timer; the label keeps what it shows.
    void stopCountdown();

    // The countdown text for s seconds left.
    static std::string countdownText(std::int32_t seconds);
    // The icon of a tag kind, "" for a kind without one (its icon keeps the placeholder).
    static std::string tagImageName(std::int32_t type);

    const std::shared_ptr<View>& panelView() const { return panelView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& briefLabel() const { return briefLabel_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    const std::shared_ptr<View>& bottomLineView() const { return bottomLineView_; }
    // Tag i's button and icon.
    const std::vector<std::shared_ptr<Button>>& tagButtons() const { return tagButtons_; }
    const std::vector<std::shared_ptr<ImageView>>& tagIcons() const { return tagIcons_; }
    const std::shared_ptr<ImageView>& saleImg() const { return saleImg_; }
    const std::shared_ptr<Label>& saleLabel() const { return saleLabel_; }
    // On the row only once a countdown has started.
    const std::shared_ptr<ImageView>& djsImg() const { return djsImg_; }
    const std::shared_ptr<Label>& djsLabel() const { return djsLabel_; }
    double goodsOtherViewY() const { return goodsOtherViewY_; }
    std::int32_t djs_end_time() const { return djs_end_time_; }
    // The running countdown timer, if any.
    const std::shared_ptr<Timer>& addDjsTimer() const { return addDjsTimer_; }

private:
    void removeTags();
    // Puts the sales line and the countdown on the line that starts at `top` (the tags' bottom, or where
    // they would start).
    void placeSalesLine(double top, bool hasTags);
    void startCountdown();

    std::shared_ptr<View> panelView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> briefLabel_;
    std::shared_ptr<View> lineView_;
    std::shared_ptr<View> bottomLineView_;
    std::vector<std::shared_ptr<Button>> tagButtons_;
    std::vector<std::shared_ptr<ImageView>> tagIcons_;
    std::shared_ptr<ImageView> saleImg_;
    std::shared_ptr<Label> saleLabel_;
    std::shared_ptr<ImageView> djsImg_;
    std::shared_ptr<Label> djsLabel_;
    double goodsOtherViewY_ = 0;
    std::int32_t djs_end_time_ = 0;
    std::shared_ptr<Timer> addDjsTimer_;
};

}  // namespace norvi
