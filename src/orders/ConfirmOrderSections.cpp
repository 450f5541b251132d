/*
 * Builds the rows of a checkout screen's table from the checkout's state, and hands row taps back
 * to the screen. Each section reads the state again whenever the table asks for counts, heights or
 * cells, so a table reload shows the state as it stands then. The fixed sections all share one
 * CoParts that holds the state, the host and the row views. They reach the host through a weak
 * pointer, so once the screen is gone a tap does nothing and a host-decided row is hidden.
 * addGoods and addFixed append sections in call order, and that order is the table's section
 * order.
 */
#include "orders/ConfirmOrderSections.h"

#include <string>
#include <utility>

#include "core/MyTool.h"
#include "core/Theme.h"
#include "orders/ConfirmOrderFeeinfo.h"
#include "orders/ConfirmOrderGoodsCell.h"
#include "orders/ConfirmOrderHost.h"
#include "orders/ConfirmOrderPayWay.h"
#include "orders/ConfirmOrderState.h"
#include "orders/MoneyText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextAlignment.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using COS = ConfirmOrderHost;
using COState = ConfirmOrderState;
using COSections = ConfirmOrderSections;

// Tags that let fillCell find the logo and name views that makeCell placed in a reused payment
// cell.
constexpr int kCoLogoTag = 701;
constexpr int kCoPayNameTag = 702;

// Read on every call, so rows and lines take the main screen's current width.
double coWidth() { return Screen::main().bounds().width(); }

// The payment, balance and fee cells place this at kRow - 0.5 = 44.5, so the half-point line sits
// on the bottom edge of a 45-point row.
std::shared_ptr<View> coHairline(double y) {
    auto line = std::make_shared<View>(Rect(0, y, coWidth(), 0.5));
    line->setBackgroundColor(Theme::hairline());
    return line;
}

// A new image view on each call; fillCell sets it as the cell's accessory, replacing the previous
// one.
std::shared_ptr<ImageView> coRadio(bool chosen) {
    auto radio = std::make_shared<ImageView>(Image::named(chosen ? "ico_radio_select.png" : "ico_radio_normal.png"));
    return radio;
}

// What the shared sections are given: the checkout's state, its screen as host, and the views its rows carry.
struct CoParts {
    std::shared_ptr<const COState> state;
    // Weak, so the sections never keep the screen alive; host() is null once it is gone.
    std::weak_ptr<COS> host;
    ConfirmOrderRowViews views;
};

// A section that reads the checkout's state; its cells are named after the row kind, as the interface file
// names them.
class CoSection : public Section {
public:
    CoSection(std::shared_ptr<const CoParts> parts, int kind) : parts_(std::move(parts)), kind_(kind) {}
    // A kind k gives "CellIdentifier" followed by k+1, for example kind 0 gives "CellIdentifier1".
    // Any kind of 0 or more therefore differs from the goods sections' "CellIdentifier0".
    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(kind_ + 1); }

protected:
    const COState& state() const { return *parts_->state; }
    // Locked anew on each call; callers check for null before using it.
    std::shared_ptr<COS> host() const { return parts_->host.lock(); }
    const ConfirmOrderRowViews& views() const { return parts_->views; }
    // A white row that greys while touched.
    std::shared_ptr<TableViewCell> whiteCell(const std::string& id, bool arrow) const {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setFrame(Rect(0, 0, coWidth(), COSections::kRow));
        cell->setBackgroundColor(Color::white());
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        if (arrow) cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        cell->textLabel()->setFont(Font::systemFont(15));
        cell->textLabel()->setTextColor(Theme::detailGrey());
        return cell;
    }
    // Adds the content only when it is not already in this cell's content view. A reused cell
    // refilled for the same row therefore does not add it again.
    static void carry(TableViewCell& cell, const std::shared_ptr<View>& content) {
        if (content && content->superviewPointer() != cell.contentView().get()) cell.contentView()->addSubview(content);
    }

    std::shared_ptr<const CoParts> parts_;
    int kind_;
};

// The grey gaps between groups of rows.
class CoSpacerSection : public CoSection {
public:
    CoSpacerSection(std::shared_ptr<const CoParts> parts, int kind, bool (*shown)(const COState&))
        : CoSection(std::move(parts), kind), shown_(shown) {}
    // The predicate is tested on every count, so a spacer appears or vanishes with the state on
    // the next reload.
    int rowCount() const override { return shown_(state()) ? 1 : 0; }
    double rowHeight(int) override { return COSections::kSpacer; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(Color::gray(0.93));
        return cell;
    }

private:
    bool (*shown_)(const COState&);
};

// Address, delivery way and voucher: the row's title with the screen's choice view over it; a tap goes to the
// screen.
class CoChoiceSection : public CoSection {
public:
    CoChoiceSection(std::shared_ptr<const CoParts> parts, int kind, ConfirmOrderChoiceView view)
        : CoSection(std::move(parts), kind), view_(std::move(view)) {}
    // Decided by shown() on each count: the address and delivery way rows appear only while
    // isDelivery is nonzero.
    int rowCount() const override { return shown() ? 1 : 0; }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override { return whiteCell(id, true); }
    // The title is set on every fill because reused cells keep their old text.
    void fillCell(TableViewCell& cell, int) override {
        cell.textLabel()->setText(title());
        carry(cell, view_.view);
    }

protected:
    virtual bool shown() const { return state().isDelivery != 0; }
    virtual std::string title() const = 0;

private:
    ConfirmOrderChoiceView view_;
};

// The address row, two rows high once an address is known.
class CoAddressSection : public CoChoiceSection {
public:
    CoAddressSection(std::shared_ptr<const CoParts> parts)
        : CoChoiceSection(parts, COS::kAddress, parts->views.address) {}
    double rowHeight(int row) override {
        // A delivering checkout with a nonzero address id gets 90 points, twice kRow. Otherwise
        // the row is one 45-point row.
        if (state().isDelivery != 0 && state().deliveryAddressId != 0) return 90;
        return CoChoiceSection::rowHeight(row);
    }
    void didSelectRow(int) override {
        if (auto h = host()) h->addressTapped();
    }

protected:
    std::string title() const override { return "配送地址："; }
};

class CoDeliveryWaySection : public CoChoiceSection {
public:
    CoDeliveryWaySection(std::shared_ptr<const CoParts> parts)
        : CoChoiceSection(parts, COS::kDeliveryWay, parts->views.deliveryWay) {}
    void didSelectRow(int) override {
        if (auto h = host()) h->deliveryWayTapped();
    }

protected:
    std::string title() const override { return "配送方式："; }
};

// The voucher row: shown and titled as the screen says.
class CoVoucherSection : public CoChoiceSection {
public:
    CoVoucherSection(std::shared_ptr<const CoParts> parts)
        : CoChoiceSection(parts, COS::kVoucher, parts->views.coupon) {}
    void didSelectRow(int) override {
        if (auto h = host()) h->voucherTapped();
    }

protected:
    // The screen decides whether this row exists. Without a host, the row is hidden and the title
    // is empty.
    bool shown() const override {
        auto h = host();
        return h && h->voucherRowShown();
    }
    std::string title() const override {
        auto h = host();
        return h ? h->voucherTitle() : std::string();
    }
};

// The message to the seller: the field takes the text, a tap on the row does nothing.
class CoMessageSection : public CoSection {
public:
    using CoSection::CoSection;
    // Shown only when the host says so; without a host the section has no rows.
    int rowCount() const override {
        auto h = host();
        return h && h->messageRowShown() ? 1 : 0;
    }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override { return whiteCell(id, true); }
    void fillCell(TableViewCell& cell, int) override { carry(cell, views().message); }
};

// One row per payment way under the head "支付方式"; the chosen one carries the selected radio.
class CoPayWaySection : public CoSection {
public:
    using CoSection::CoSection;
    // One row per payment way, counted again on every reload.
    int rowCount() const override { return static_cast<int>(state().payWays.size()); }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<View> headerView() override { return views().headPay; }
    double headerHeight() override { return COSections::kHead; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = whiteCell(id, false);
        cell->textLabel()->setFont(Font::systemFont(14));
        auto logo = std::make_shared<ImageView>(Rect(14, 5, 35, 35));
        logo->setTag(kCoLogoTag);
        auto name = std::make_shared<Label>(Rect(55, 12, 200, 21));
        name->setTag(kCoPayNameTag);
        name->setFont(Font::systemFont(14));
        name->setTextColor(Theme::detailGrey());
        cell->contentView()->addSubview(logo);
        cell->contentView()->addSubview(name);
        cell->addSubview(coHairline(COSections::kRow - 0.5));
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        // Rows outside the current list are left as they are.
        if (row < 0 || row >= rowCount()) return;
        const ConfirmOrderPayWay& way = *state().payWays[static_cast<std::size_t>(row)];
        auto logo = std::dynamic_pointer_cast<ImageView>(cell.contentView()->viewWithTag(kCoLogoTag));
        auto name = std::dynamic_pointer_cast<Label>(cell.contentView()->viewWithTag(kCoPayNameTag));
        // With a logo, the image view and the name label show, and the cell's own text is cleared.
        // Without one, both are hidden and the name goes into the cell's text label, so a reused
        // cell never shows both.
        const bool withLogo = !way.pay_logo().empty();
        if (logo) {
            logo->setHidden(!withLogo);
            auto h = host();
            // An empty placeholder name, or no host, means the download gets no placeholder image.
            const std::string place = h ? h->payLogoPlaceholder() : std::string();
            if (withLogo) MyTool::downloadImage(way.pay_logo(), place.empty() ? nullptr : Image::named(place), logo);
        }
        if (name) {
            name->setHidden(!withLogo);
            name->setText(withLogo ? way.pay_name() : std::string());
        }
        cell.textLabel()->setText(withLogo ? std::string() : way.pay_name());
        // The radio is chosen for the row whose index equals paymentTag. A paymentTag that matches
        // no row leaves every radio unselected.
        cell.setAccessoryView(coRadio(row == state().paymentTag));
    }
    void didSelectRow(int row) override {
        if (auto h = host()) h->payWayTapped(row);
    }
};

// Paying from the account balance, under the head "余额支付".
class CoBalanceSection : public CoSection {
public:
    using CoSection::CoSection;
    // The balance row exists only while hasAccount is nonzero; its spacer uses the same test.
    int rowCount() const override { return state().hasAccount != 0 ? 1 : 0; }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<View> headerView() override { return views().headBalancePay; }
    double headerHeight() override { return COSections::kHead; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = whiteCell(id, false);
        cell->textLabel()->setFont(Font::systemFont(14));
        cell->addSubview(coHairline(COSections::kRow - 0.5));
        return cell;
    }
    void fillCell(TableViewCell& cell, int) override {
        // Built from the server's text for the balance, formatted by MoneyText::twoDecimals, not
        // from the float accountMoney.
        cell.textLabel()->setText("账户余额：" + MoneyText::twoDecimals(state().accountMoneyText) + "元，使用余额支付");
        // The radio follows isBalancePayment alone.
        cell.setAccessoryView(coRadio(state().isBalancePayment));
    }
    void didSelectRow(int) override {
        if (auto h = host()) h->balanceTapped();
    }
};

// The server's fee lines: the name on the left, the amount as sent on the right.
class CoFeeSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override { return static_cast<int>(state().fees.size()); }
    double rowHeight(int) override { return COSections::kRow; }
    // After the first load answers, a 20-point footer follows the fee lines.
    // keepsFooterWithoutRows keeps it while the fee list is empty.
    double footerHeight() override { return state().isLoadFinish ? 20 : 0; }
    bool keepsFooterWithoutRows() const override { return state().isLoadFinish; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = whiteCell(id, false);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setFont(Font::systemFont(14));
        const double W = coWidth();
        // The amount label fills the right half, less a 14-point inset. On a 320-point screen it
        // starts at x 160 and is 146 points wide.
        auto value = std::make_shared<Label>(Rect(W / 2, 12, W / 2 - 14, 21));
        value->setFont(Font::systemFont(14));
        value->setTextColor(Theme::detailGrey());
        value->setTextAlignment(TextAlignment::Right);
        cell->setAccessoryView(value);
        cell->addSubview(coHairline(COSections::kRow - 0.5));
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        if (row < 0 || row >= rowCount()) return;
        const ConfirmOrderFeeinfo& fee = *state().fees[static_cast<std::size_t>(row)];
        cell.textLabel()->setText(fee.feeinfo_name());
        // The amount is the server's text as sent; nothing here formats or computes it.
        if (auto value = std::dynamic_pointer_cast<Label>(cell.accessoryView())) value->setText(fee.feeinfo_value());
    }
};

// The submit row, once the first load has answered.
class CoSubmitSection : public CoSection {
public:
    using CoSection::CoSection;
    // The submit row, a 40-point row with a 30-point footer, appears only once isLoadFinish is
    // set.
    int rowCount() const override { return state().isLoadFinish ? 1 : 0; }
    double rowHeight(int) override { return 40; }
    double footerHeight() override { return state().isLoadFinish ? 30 : 0; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(Color::clear());
        return cell;
    }
    // The submit view belongs to the screen; the cell only carries it.
    void fillCell(TableViewCell& cell, int) override { carry(cell, views().submit); }
};

// Goods lines, each opening its goods' detail.
class CoGoodsSection : public Section {
public:
    CoGoodsSection(std::shared_ptr<const COState> state, std::weak_ptr<COS> host,
                   std::function<const COSections::Lines*()> lines, std::function<std::shared_ptr<View>()> header)
        : state_(std::move(state)), host_(std::move(host)), lines_(std::move(lines)), header_(std::move(header)) {}
    // Asked on every count. A missing function, or one that returns null, gives zero rows.
    int rowCount() const override {
        const auto* lines = lines_ ? lines_() : nullptr;
        return lines ? static_cast<int>(lines->size()) : 0;
    }
    double rowHeight(int) override { return COSections::kGoodsRow; }
    std::shared_ptr<View> headerView() override { return header_ ? header_() : nullptr; }
    // The head's height is reserved whenever a header function was given, even if that function
    // returns null.
    double headerHeight() override { return header_ ? COSections::kHead : 0; }
    // Every goods section shares this id and the goods cell class, so goods cells are reused
    // across goods sections.
    std::string reuseId(int) const override { return "CellIdentifier0"; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<ConfirmOrderGoodsCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto line = lineAt(row);
        // The cell is given the line and the state's isScore. Non-goods cells and missing lines
        // are left unfilled.
        if (auto* c = dynamic_cast<ConfirmOrderGoodsCell*>(&cell); c && line) c->setCellGoods(line, state_->isScore);
    }
    void didSelectRow(int row) override {
        auto h = host_.lock();
        auto line = lineAt(row);
        // The tap is dropped when the host is gone or the row is past the current lines.
        if (h && line) h->goodsTapped(*line);
    }

private:
    // Reads the lines anew and returns null for a row outside them, so taps and fills after the
    // list shrinks do nothing.
    std::shared_ptr<ShopCart> lineAt(int row) const {
        const auto* lines = lines_ ? lines_() : nullptr;
        if (!lines || row < 0 || row >= static_cast<int>(lines->size())) return nullptr;
        return (*lines)[static_cast<std::size_t>(row)];
    }

    std::shared_ptr<const COState> state_;
    std::weak_ptr<COS> host_;
    std::function<const COSections::Lines*()> lines_;
    std::function<std::shared_ptr<View>()> header_;
};

}  // namespace

// Appends one goods section. The screen calls this before addFixed so the goods come first.
void ConfirmOrderSections::addGoods(SectionTable& table, std::shared_ptr<const ConfirmOrderState> state,
                                    std::weak_ptr<ConfirmOrderHost> host, std::function<const Lines*()> lines,
                                    std::function<std::shared_ptr<View>()> header) {
    table.add(std::make_shared<CoGoodsSection>(std::move(state), std::move(host), std::move(lines), std::move(header)));
}

void ConfirmOrderSections::addFixed(SectionTable& table, std::shared_ptr<const ConfirmOrderState> state,
                                    std::weak_ptr<ConfirmOrderHost> host, ConfirmOrderRowViews views) {
    // One CoParts is shared by all twelve fixed sections; it holds the views exactly as passed to
    // this call.
    auto parts = std::make_shared<const CoParts>(CoParts{std::move(state), std::move(host), std::move(views)});
    // Captures the table and parts by reference; it is used only within this call.
    auto spacer = [&](int kind, bool (*shown)(const COState&)) {
        table.add(std::make_shared<CoSpacerSection>(parts, kind, shown));
    };
    // The top spacer is always shown.
    spacer(COS::kTopSpacer, [](const COState&) { return true; });
    table.add(std::make_shared<CoAddressSection>(parts));
    table.add(std::make_shared<CoDeliveryWaySection>(parts));
    table.add(std::make_shared<CoVoucherSection>(parts));
    table.add(std::make_shared<CoMessageSection>(parts, COS::kMessage));
    // Shown when the address row is tall (delivering with an address) or when there is any payment
    // way to list.
    spacer(COS::kPaySpacer,
           [](const COState& s) { return (s.isDelivery != 0 && s.deliveryAddressId != 0) || !s.payWays.empty(); });
    table.add(std::make_shared<CoPayWaySection>(parts, COS::kPayWays));
    spacer(COS::kBalanceSpacer, [](const COState& s) { return s.hasAccount != 0; });
    table.add(std::make_shared<CoBalanceSection>(parts, COS::kBalance));
    // The fee spacer goes away with the fee lines, while the fee footer depends only on
    // isLoadFinish.
    spacer(COS::kFeeSpacer, [](const COState& s) { return !s.fees.empty(); });
    table.add(std::make_shared<CoFeeSection>(parts, COS::kFees));
    table.add(std::make_shared<CoSubmitSection>(parts, COS::kSubmit));
}

}  // namespace norvi
