#pragma once

#include <array>
#include <memory>

namespace norvi {

class GoodsDetailBuying;
class GoodsDetailHost;
struct GoodsDetailState;
class ListFold;
class MySectionFootView;
class MySectionHeadView;
class SectionTable;
class View;

// The ten sections of the goods detail, in order, on one SectionTable: the gallery with its price bar (0),
// the title (1), the attributes (2), the combination (3), the purchase notes with the details link (4), the
// rating (5), the stores (6) with their fold (7), the comments (8) and the comments' foot (9). With no goods
// yet every section is empty. The title, the combination and the notes page fill once per accepted reply;
// the title, store and comment rows are measured once per accepted reply. The sections read the screen's
// state; each is the delegate of its own rows and hands what the buyer does to the buying piece and where a row
// leads to the screen's host interface.
class GoodsDetailSections {
public:
    static constexpr int kCount = 10;
    enum Number {
        kGallery = 0,
        kTitle = 1,
        kAttributes = 2,
        kCombination = 3,
        kNotes = 4,
        kRating = 5,
        kStores = 6,
        kStoresFoot = 7,
        kComments = 8,
        kCommentsFoot = 9,
    };

    // `storesFold` is the fold of the state's stores, which the fold row opens and closes.
    GoodsDetailSections(std::shared_ptr<const GoodsDetailState> state, std::weak_ptr<GoodsDetailHost> host,
                        std::weak_ptr<GoodsDetailBuying> buying, ListFold& storesFold);
    ~GoodsDetailSections();
    GoodsDetailSections(const GoodsDetailSections&) = delete;
    GoodsDetailSections& operator=(const GoodsDetailSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }
    // The head of a section (2, 3, 4, 6, 8); nothing for the others.
    std::shared_ptr<MySectionHeadView> headForSection(int section) const;
    // The comments' foot "查看全部评论", its delegate the comments' foot section.
    const std::shared_ptr<MySectionFootView>& footCommentView() const { return footCommentView_; }

private:
    // By section number; empty for a section without a head.
    std::array<std::shared_ptr<MySectionHeadView>, kCount> heads_;
    std::shared_ptr<MySectionFootView> footCommentView_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
