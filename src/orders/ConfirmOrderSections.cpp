#include "orders/ConfirmOrderSections.h"

#include <string>
#include <utility>

#include "core/MyTool.h"
#include "core/Theme.h"
#include "orders/ConfirmOrderFeeinfo.h"
#include "orders/ConfirmOrderGoodsCell.h"
#include "orders/ConfirmOrderPayWay.h"
#include "orders/ConfirmOrderScreen.h"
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

using COS = ConfirmOrderScreen;
using COSections = ConfirmOrderSections;

constexpr int kCoLogoTag = 701;
constexpr int kCoPayNameTag = 702;

double coWidth() { return Screen::main().bounds().width(); }

std::shared_ptr<View> coHairline(double y) {
    auto line = std::make_shared<View>(Rect(0, y, coWidth(), 0.5));
    line->setBackgroundColor(Theme::hairline());
    return line;
}

std::shared_ptr<ImageView> coRadio(bool chosen) {
    auto radio = std::make_shared<ImageView>(Image::named(chosen ? "ico_radio_select.png" : "ico_radio_normal.png"));
    return radio;
}

// A section that reads its screen; its cells are named after the row kind, as the interface file names them.
class CoSection : public Section {
public:
    CoSection(std::weak_ptr<COS> screen, int kind) : screen_(std::move(screen)), kind_(kind) {}
    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(kind_ + 1); }

protected:
    std::shared_ptr<COS> screen() const { return screen_.lock(); }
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
    static void carry(TableViewCell& cell, const std::shared_ptr<View>& content) {
        if (content && content->superviewPointer() != cell.contentView().get()) cell.contentView()->addSubview(content);
    }

    std::weak_ptr<COS> screen_;
    int kind_;
};

// The grey gaps between groups of rows.
class CoSpacerSection : public CoSection {
public:
    CoSpacerSection(std::weak_ptr<COS> screen, int kind, std::function<bool(const COS&)> shown)
        : CoSection(std::move(screen), kind), shown_(std::move(shown)) {}
    int rowCount() const override {
        auto s = screen();
        return s && shown_(*s) ? 1 : 0;
    }
    double rowHeight(int) override { return COSections::kSpacer; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(Color::gray(0.93));
        return cell;
    }

private:
    std::function<bool(const COS&)> shown_;
};

// Address, delivery way and voucher: the row's title with the screen's choice view over it.
class CoChoiceSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        if (!s) return 0;
        if (kind_ == COS::kVoucher) return s->voucherRowShown() ? 1 : 0;
        return s->isDelivery() != 0 ? 1 : 0;
    }
    double rowHeight(int) override {
        auto s = screen();
        if (!s) return 0;
        if (kind_ == COS::kAddress && s->isDelivery() != 0 && s->deliveryAddressId() != 0) return 90;
        return COSections::kRow;
    }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override { return whiteCell(id, true); }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        if (!s) return;
        if (kind_ == COS::kAddress) {
            cell.textLabel()->setText("配送地址：");
            carry(cell, s->deliveryAddrView().view);
        } else if (kind_ == COS::kDeliveryWay) {
            cell.textLabel()->setText("配送方式：");
            carry(cell, s->deliveryWayView().view);
        } else {
            cell.textLabel()->setText(s->voucherTitle());
            carry(cell, s->couponView().view);
        }
    }
    void didSelectRow(int) override {
        auto s = screen();
        if (!s) return;
        if (kind_ == COS::kAddress)
            s->addressTapped();
        else if (kind_ == COS::kDeliveryWay)
            s->deliveryWayTapped();
        else
            s->voucherTapped();
    }
};

// The message to the seller: the field takes the text, a tap on the row does nothing.
class CoMessageSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        return s && s->messageRowShown() ? 1 : 0;
    }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override { return whiteCell(id, true); }
    void fillCell(TableViewCell& cell, int) override {
        if (auto s = screen()) carry(cell, s->messageView());
    }
};

// One row per payment way under the head "支付方式"; the chosen one carries the selected radio.
class CoPayWaySection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->payWayArray().size()) : 0;
    }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<View> headerView() override {
        auto s = screen();
        return s ? s->headPayView() : nullptr;
    }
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
        auto s = screen();
        if (!s || row >= static_cast<int>(s->payWayArray().size())) return;
        const ConfirmOrderPayWay& way = *s->payWayArray()[static_cast<std::size_t>(row)];
        auto logo = std::dynamic_pointer_cast<ImageView>(cell.contentView()->viewWithTag(kCoLogoTag));
        auto name = std::dynamic_pointer_cast<Label>(cell.contentView()->viewWithTag(kCoPayNameTag));
        const bool withLogo = !way.pay_logo().empty();
        if (logo) {
            logo->setHidden(!withLogo);
            const std::string place = s->payLogoPlaceholder();
            if (withLogo) MyTool::downloadImage(way.pay_logo(), place.empty() ? nullptr : Image::named(place), logo);
        }
        if (name) {
            name->setHidden(!withLogo);
            name->setText(withLogo ? way.pay_name() : std::string());
        }
        cell.textLabel()->setText(withLogo ? std::string() : way.pay_name());
        cell.setAccessoryView(coRadio(row == s->paymentTag()));
    }
    void didSelectRow(int row) override {
        if (auto s = screen()) s->payWayTapped(row);
    }
};

// Paying from the account balance, under the head "余额支付".
class CoBalanceSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        return s && s->hasAccount() != 0 ? 1 : 0;
    }
    double rowHeight(int) override { return COSections::kRow; }
    std::shared_ptr<View> headerView() override {
        auto s = screen();
        return s ? s->headBalancePayView() : nullptr;
    }
    double headerHeight() override { return COSections::kHead; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = whiteCell(id, false);
        cell->textLabel()->setFont(Font::systemFont(14));
        cell->addSubview(coHairline(COSections::kRow - 0.5));
        return cell;
    }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        if (!s) return;
        cell.textLabel()->setText("账户余额：" + MoneyText::twoDecimals(s->accountMoneyText(), s->accountMoney()) +
                                  "元，使用余额支付");
        cell.setAccessoryView(coRadio(s->isBalancePayment()));
    }
    void didSelectRow(int) override {
        if (auto s = screen()) s->balanceTapped();
    }
};

// The server's fee lines: the name on the left, the amount as sent on the right.
class CoFeeSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->feeinfoArray().size()) : 0;
    }
    double rowHeight(int) override { return COSections::kRow; }
    double footerHeight() override {
        auto s = screen();
        return s && s->isLoadFinish() ? 20 : 0;
    }
    bool keepsFooterWithoutRows() const override {
        auto s = screen();
        return s && s->isLoadFinish();
    }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = whiteCell(id, false);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setFont(Font::systemFont(14));
        const double W = coWidth();
        auto value = std::make_shared<Label>(Rect(W / 2, 12, W / 2 - 14, 21));
        value->setFont(Font::systemFont(14));
        value->setTextColor(Theme::detailGrey());
        value->setTextAlignment(TextAlignment::Right);
        cell->setAccessoryView(value);
        cell->addSubview(coHairline(COSections::kRow - 0.5));
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen();
        if (!s || row >= static_cast<int>(s->feeinfoArray().size())) return;
        const ConfirmOrderFeeinfo& fee = *s->feeinfoArray()[static_cast<std::size_t>(row)];
        cell.textLabel()->setText(fee.feeinfo_name());
        if (auto value = std::dynamic_pointer_cast<Label>(cell.accessoryView())) value->setText(fee.feeinfo_value());
    }
};

// The submit row, once the first load has answered.
class CoSubmitSection : public CoSection {
public:
    using CoSection::CoSection;
    int rowCount() const override {
        auto s = screen();
        return s && s->isLoadFinish() ? 1 : 0;
    }
    double rowHeight(int) override { return 40; }
    double footerHeight() override {
        auto s = screen();
        return s && s->isLoadFinish() ? 30 : 0;
    }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(Color::clear());
        return cell;
    }
    void fillCell(TableViewCell& cell, int) override {
        if (auto s = screen()) carry(cell, s->submitView());
    }
};

// Goods lines, each opening its goods' detail.
class CoGoodsSection : public Section {
public:
    CoGoodsSection(std::weak_ptr<COS> screen, std::function<const COSections::Lines*()> lines,
                   std::function<std::shared_ptr<View>()> header)
        : screen_(std::move(screen)), lines_(std::move(lines)), header_(std::move(header)) {}
    int rowCount() const override {
        const auto* lines = lines_ ? lines_() : nullptr;
        return lines ? static_cast<int>(lines->size()) : 0;
    }
    double rowHeight(int) override { return COSections::kGoodsRow; }
    std::shared_ptr<View> headerView() override { return header_ ? header_() : nullptr; }
    double headerHeight() override { return header_ ? COSections::kHead : 0; }
    std::string reuseId(int) const override { return "CellIdentifier0"; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& id) override {
        auto cell = std::make_shared<ConfirmOrderGoodsCell>(TableViewCell::Style::Default, id);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen_.lock();
        auto line = lineAt(row);
        if (auto* c = dynamic_cast<ConfirmOrderGoodsCell*>(&cell); c && s && line) c->setCellGoods(line, s->isScore());
    }
    void didSelectRow(int row) override {
        auto s = screen_.lock();
        auto line = lineAt(row);
        if (s && line) s->goodsTapped(*line);
    }

private:
    std::shared_ptr<ShopCart> lineAt(int row) const {
        const auto* lines = lines_ ? lines_() : nullptr;
        if (!lines || row < 0 || row >= static_cast<int>(lines->size())) return nullptr;
        return (*lines)[static_cast<std::size_t>(row)];
    }

    std::weak_ptr<COS> screen_;
    std::function<const COSections::Lines*()> lines_;
    std::function<std::shared_ptr<View>()> header_;
};

}  // namespace

void ConfirmOrderSections::addGoods(SectionTable& table, std::weak_ptr<ConfirmOrderScreen> screen,
                                    std::function<const Lines*()> lines,
                                    std::function<std::shared_ptr<View>()> header) {
    table.add(std::make_shared<CoGoodsSection>(std::move(screen), std::move(lines), std::move(header)));
}

void ConfirmOrderSections::addFixed(SectionTable& table, std::weak_ptr<ConfirmOrderScreen> screen) {
    auto spacer = [&](int kind, std::function<bool(const COS&)> shown) {
        table.add(std::make_shared<CoSpacerSection>(screen, kind, std::move(shown)));
    };
    spacer(COS::kTopSpacer, [](const COS&) { return true; });
    table.add(std::make_shared<CoChoiceSection>(screen, COS::kAddress));
    table.add(std::make_shared<CoChoiceSection>(screen, COS::kDeliveryWay));
    table.add(std::make_shared<CoChoiceSection>(screen, COS::kVoucher));
    table.add(std::make_shared<CoMessageSection>(screen, COS::kMessage));
    spacer(COS::kPaySpacer, [](const COS& s) {
        return (s.isDelivery() != 0 && s.deliveryAddressId() != 0) || !s.payWayArray().empty();
    });
    table.add(std::make_shared<CoPayWaySection>(screen, COS::kPayWays));
    spacer(COS::kBalanceSpacer, [](const COS& s) { return s.hasAccount() != 0; });
    table.add(std::make_shared<CoBalanceSection>(screen, COS::kBalance));
    spacer(COS::kFeeSpacer, [](const COS& s) { return !s.feeinfoArray().empty(); });
    table.add(std::make_shared<CoFeeSection>(screen, COS::kFees));
    table.add(std::make_shared<CoSubmitSection>(screen, COS::kSubmit));
}

}  // namespace norvi
