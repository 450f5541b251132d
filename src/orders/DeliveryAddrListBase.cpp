/*
 * Holds what the address list screens share. A paged-rows object made in the constructor owns the
 * addresses, asks for them through loadNetData and reads each reply's consignee_list. The single
 * DeliveryAddrRows section reads those rows and reports taps to didSelectAddr. Subclasses add
 * their part through setUpList and route replies to applyList and replyEnded.
 */
#include "orders/DeliveryAddrListBase.h"

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "orders/DeliveryAddrRows.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/SectionTable.h"

namespace norvi {

// The load callback captures this, so addrs_ may call it only while the screen lives. The page
// number it gets is ignored, as one reply holds every address.
DeliveryAddrListBase::DeliveryAddrListBase()
    : addrs_([this](int) { loadNetData(); },
             [](const nlohmann::json& reply) { return readList<DeliveryAddr>(reply, "consignee_list"); }) {}

DeliveryAddrListBase::~DeliveryAddrListBase() = default;

void DeliveryAddrListBase::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::gray(0.93));
    myTableView_ =
        std::make_shared<TableView>(Rect(0, 0, bounds.width(), Screen::main().applicationFrame().height() - 44));
    root->addSubview(myTableView_);
    setView(root);
}

void DeliveryAddrListBase::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setBackgroundColor(Color::gray(0.93));
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    table_ = std::make_shared<SectionTable>();
    auto weak = weakSelf<DeliveryAddrListBase>();
    table_->add(
        std::make_shared<DeliveryAddrRows>([this]() -> const std::vector<DeliveryAddr>& { return addrs_.rows(); },
                                           [weak](const DeliveryAddr& addr) {
                                               if (auto self = weak.lock()) self->didSelectAddr(addr);
                                           }));
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);
    addrs_.attach(myTableView_, nullptr, PagedList::Paging::OneReply);
    setUpList();
}

void DeliveryAddrListBase::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Addresses change on other screens (the editor, checkout): every appearance reloads, the pull-down
    // showing while it does.
    addrs_.reload();
}

void DeliveryAddrListBase::loadNetData() { requests_.send(kAddrList); }

// The table is told of the accepted reply before the page replaces the rows.
void DeliveryAddrListBase::applyList(const nlohmann::json& reply) {
    table_->replyAccepted();
    addrs_.acceptPage(reply);
}

void DeliveryAddrListBase::replyEnded() { addrs_.requestEnded(); }

void DeliveryAddrListBase::setTableHeight(double height) {
    const Rect f = myTableView_->frame();
    myTableView_->setFrame(Rect(f.x(), f.y(), f.width(), height));
}

}  // namespace norvi
