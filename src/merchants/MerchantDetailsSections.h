#pragma once

#include <memory>

namespace norvi {

class ListFold;
class MerchantDetailsHost;
class SectionTable;
struct MerchantDetailsState;

// The twelve sections of the store detail, in order, on one SectionTable: the store (0: head row, spacer,
// address and telephone, and for a store that takes self-service orders a spacer and the order button),
// the outlets (1) and their fold row (2), the description (3), the deals (4) and their fold row (5), the
// goods (6, 7), the coupons (8, 9), the comments (10) and the comment link (11). Until the first store
// reply no section has rows. The gaps that part the blocks are footers that stay while their section is
// empty: each one shows when the block after it has entries. The sections read the screen's state, are the
// delegates of their own rows and ask the screen, through its host interface, for what a tap leads to.
class MerchantDetailsSections {
public:
    static constexpr int kCount = 12;
    static constexpr double kListRowHeight = 90;
    static constexpr double kAddressRowHeight = 60;
    static constexpr double kOrderRowHeight = 40;
    static constexpr double kSpacerHeight = 10;

    // The folds of the state's lists, which the fold rows open and close.
    struct Folds {
        ListFold& outlets;
        ListFold& deals;
        ListFold& goods;
        ListFold& coupons;
    };

    MerchantDetailsSections(std::shared_ptr<const MerchantDetailsState> state, std::weak_ptr<MerchantDetailsHost> host,
                            const Folds& folds);
    ~MerchantDetailsSections();
    MerchantDetailsSections(const MerchantDetailsSections&) = delete;
    MerchantDetailsSections& operator=(const MerchantDetailsSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }

private:
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
