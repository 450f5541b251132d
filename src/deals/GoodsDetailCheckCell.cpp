/*
 * Makes the goods detail's link to the full description, the title fixed at construction and a tap
 * on the whole row forwarded to the weakly held delegate.
 */
#include "deals/GoodsDetailCheckCell.h"

#include "core/Theme.h"
#include "deals/GoodsDetailCheckCellDelegate.h"
#include "platform/ui/Button.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

GoodsDetailCheckCell::GoodsDetailCheckCell(Style style, std::string reuseIdentifier)
    : GoodsDetailLinkRow(style, std::move(reuseIdentifier), Font::systemFont(16), Theme::accent(), false,
                         EdgeInsets(0, 15, 0, 0)) {
    linkButton()->setTitle(std::string("查看图文详情"), ControlState::Normal);
    // The tap reaches goMoreMessage; nothing happens once the delegate is gone.
    SectionTitleRow::onTap(*linkButton(), &GoodsDetailCheckCell::goMoreMessage);
}

void GoodsDetailCheckCell::goMoreMessage() {
    if (auto d = delegate()) d->goMoreMessageAction();
}

}  // namespace norvi
