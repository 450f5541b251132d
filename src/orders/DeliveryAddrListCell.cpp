/*
 * Lays out one address row: name on the left, phone right-aligned, and below them the address
 * line, shifted right past a "[默认]" tag when the address is the default. setCellContent fills the
 * labels, sizes the address to its wrapped text, moves the hairline under it and returns the row
 * height to use.
 */
#include "orders/DeliveryAddrListCell.h"

#include "core/Theme.h"
#include "orders/DeliveryAddr.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

std::shared_ptr<Label> addrLabel(const Rect& frame, double fontSize, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

}  // namespace

// Labels get fixed frames from the screen width when the cell is built. Only the address label and
// the hairline move later, in setCellContent.
DeliveryAddrListCell::DeliveryAddrListCell() : TableViewCell(Style::Default, kReuseId) {
    const double w = Screen::main().bounds().width();
    setFrame(Rect(0, 0, w, 66));
    const Color text = Color::gray(0.24, 1);
    consigneeName_ = addrLabel(Rect(10, 10, w / 3, 21), 15, text);
    consigneeTel_ = addrLabel(Rect(180, 10, w - 210, 21), 15, text);
    consigneeTel_->setTextAlignment(TextAlignment::Right);
    defaultConsigneeAddr_ = addrLabel(Rect(10, 36, 40, 21), 13, Theme::accent());
    defaultConsigneeAddr_->setText("[默认]");
    defaultConsigneeAddr_->setNumberOfLines(1);
    consigneeAddr_ = addrLabel(Rect(10, 40, w - 55, 21), 13, text);
    consigneeAddr_->setNumberOfLines(0);
    lineView_ = std::make_shared<View>(Rect(0, 60, w, 0.5));
    lineView_->setBackgroundColor(Theme::hairline());
    for (const auto& v : {std::static_pointer_cast<View>(consigneeName_), std::static_pointer_cast<View>(consigneeTel_),
                          std::static_pointer_cast<View>(defaultConsigneeAddr_),
                          std::static_pointer_cast<View>(consigneeAddr_), lineView_})
        contentView()->addSubview(v);
}

double DeliveryAddrListCell::setCellContent(const DeliveryAddr& addr) {
    consigneeName_->setText(addr.consignee());
    consigneeTel_->setText(addr.mobile());
    consigneeAddr_->setText(addr.addressLine());

    const bool isDefault = addr.is_default() != 0;
    defaultConsigneeAddr_->setHidden(!isDefault);
    Rect frame = consigneeAddr_->frame();
    // A default address starts at x 46, after the 40-wide tag at x 10. Any other address starts at
    // x 10, with the tag hidden.
    frame.origin.x = isDefault ? 46 : 10;
    frame.size.height = TextMetrics::sizeOf(addr.addressLine(), consigneeAddr_->font(), frame.size.width).height;
    consigneeAddr_->setFrame(frame);

    Rect line = lineView_->frame();
    // Worked height: an address at y 40 that wraps to 32 points puts the line at 40 + 32 + 10 =
    // 82. The row is then 82.6, which leaves room for the 0.5-high hairline.
    line.origin.y = frame.origin.y + frame.size.height + 10;
    lineView_->setFrame(line);
    return line.origin.y + 0.6;
}

}  // namespace norvi
