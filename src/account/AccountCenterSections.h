#pragma once

#include <memory>

namespace norvi {

class AccountCenter;
class AccountCenterHost;
class Label;
class SectionTable;

// The account centre's ten sections on one SectionTable, each of one row: the head row (0, 160 high, filled
// with the summary every time it shows), the icon-and-title rows 1 to 8 (50 high; the affiliate centre's row
// 7 only while the server configuration's is_fx is 1) and a 20-point spacer (9). A 10-point gap follows
// sections 2 and 6. The sections read the summary and are the delegates of their rows; a row's tap goes on to
// the screen, their host, with its section number as text.
class AccountCenterSections {
public:
    static constexpr int kCount = 10;
    enum Number {
        kHead = 0,
        kPendingPayment = 1,
        kPaymented = 2,
        kCollection = 3,
        kEvents = 4,
        kLuckDraws = 5,
        kComments = 6,
        kAffiliate = 7,
        kShopCart = 8,
        kSpacer = 9,
    };
    static constexpr double kGroupGap = 10;

    // `commentCount` is the count badge shown in the paid-orders row.
    AccountCenterSections(std::shared_ptr<const AccountCenter> summary, std::weak_ptr<AccountCenterHost> host,
                          std::shared_ptr<Label> commentCount);
    ~AccountCenterSections();
    AccountCenterSections(const AccountCenterSections&) = delete;
    AccountCenterSections& operator=(const AccountCenterSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }

private:
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
