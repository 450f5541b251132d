#pragma once

#include <memory>

namespace norvi {

class ListFold;
class SectionTable;
class View;
class YouhuiDetailHost;
struct YouhuiDetailState;

// The seven sections of the coupon detail, in order, on one SectionTable: the head row (0), the other stores
// (1) with their fold's row (2), the description (3), the use notice (4), the comments (5) and the row that
// opens all comments (6). With no coupon yet every section is empty. The description and the use notice each
// show while their own text is not empty, as high as the screen measured the text plus the row's heading;
// they fill once per accepted reply. Store and comment rows are measured once per accepted reply. The
// sections read the screen's state, are the delegates of their own rows and hand taps to the screen's host
// interface.
class YouhuiDetailSections {
public:
    static constexpr int kCount = 7;
    enum Number {
        kHead = 0,
        kBranches = 1,
        kExpand = 2,
        kDescription = 3,
        kNotice = 4,
        kComments = 5,
        kCommentList = 6,
    };
    static constexpr double kSpacer = 10;
    static constexpr double kHeaderHeight = 40;

    // `branchFold` is the fold of the state's stores, which the fold row opens and closes.
    YouhuiDetailSections(std::shared_ptr<const YouhuiDetailState> state, std::weak_ptr<YouhuiDetailHost> host,
                         ListFold& branchFold);
    ~YouhuiDetailSections();
    YouhuiDetailSections(const YouhuiDetailSections&) = delete;
    YouhuiDetailSections& operator=(const YouhuiDetailSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }
    // The heads "其他门店" and "评论".
    const std::shared_ptr<View>& branchesHead() const { return branchesHead_; }
    const std::shared_ptr<View>& commentsHead() const { return commentsHead_; }

private:
    std::shared_ptr<View> branchesHead_, commentsHead_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
