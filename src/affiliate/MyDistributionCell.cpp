/*
 * Adds two buttons to the shared goods row and restyles them from the item's shop state on each
 * fill. A tap finds its row through the view tree and, if the weakly held delegate is alive,
 * passes it the row's number text.
 */
#include "affiliate/MyDistributionCell.h"

#include <string>

#include "affiliate/MyDistribution.h"
#include "core/MoneyText.h"
#include "core/Theme.h"
#include "platform/ui/Button.h"

namespace norvi {

namespace {

void styleRowButton(Button& button, const char* title, const Color& titleColor, const Color& background) {
    button.setTitle(std::string(title), ControlState::Normal);
    button.setTitleColor(titleColor, ControlState::Normal);
    button.setBackgroundColor(background);
}

}  // namespace

MyDistributionCell::MyDistributionCell(Style style, std::string reuseIdentifier)
    : AffiliateGoodsRow(style, std::move(reuseIdentifier)) {
    // 105 and 195 are the x positions of the two buttons. Their titles and colours are set only in
    // setCellContent.
    leftBtn_ = makeButton(105, "");
    rightBtn_ = makeButton(195, "");
    for (const auto& button : {leftBtn_, rightBtn_}) {
        // Each button records which side it is on, so one handler body serves both.
        const bool left = button == leftBtn_;
        button->addTarget(
            [left](Control& sender) {
                auto* row = sender.nearestAncestor<MyDistributionCell>();
                if (!row) return;
                auto d = row->delegate_.lock();
                if (!d) return;
                if (left)
                    d->leftBtn(row->rowStr());
                else
                    d->rightBtn(row->rowStr());
            },
            ControlEvent::TouchUpInside);
        contentView()->addSubview(button);
    }
}

void MyDistributionCell::setCellContent(const MyDistribution& goods, const std::string& row) {
    fillGoods(goods, row);
    fillLines("佣金:" + MoneyText::twoDecimals(goods.fx_salary_money()) + "元",
              "销量:" + std::to_string(goods.sale_count()) + " | " + MoneyText::twoDecimals(goods.sale_total()) + "元");

    const Color grey = Color::gray(0.24);
    const Color light = Color::rgb(218, 217, 217);
    // An on-sale item placed by the system (ud_type 1) gets a white, disabled "系统分配"; any other
    // on-sale item gets an enabled "取消分销". Either way the right button shares.
    if (goods.ud_is_effect() == 1) {
        if (goods.ud_type() == 1) {
            styleRowButton(*leftBtn_, "系统分配", grey, Color::white());
            leftBtn_->setEnabled(false);
        } else {
            styleRowButton(*leftBtn_, "取消分销", grey, light);
            leftBtn_->setEnabled(true);
        }
        styleRowButton(*rightBtn_, "分享", Color::white(), Theme::accent());
    } else if (goods.ud_is_effect() == 0) {
        styleRowButton(*leftBtn_, "重新上架", grey, Color::rgb(120, 167, 255));
        leftBtn_->setEnabled(true);
        styleRowButton(*rightBtn_, "删除", Color::black(), light);
    }
}

}  // namespace norvi
