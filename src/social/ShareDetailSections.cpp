/*
 * Builds the share detail table from four sections, added in this order: the title, one row per
 * picture, one row of likers, and the paged replies. Each section reads the shared
 * ShareDetailState only and sends its cells' taps to a ShareDetailHost. Row heights are measured
 * once and cached in the state's heightCache, keyed by the section's position and an id. The
 * screen drops some of those keys when a share arrives, so they are measured again.
 */
#include "social/ShareDetailSections.h"

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/CollectCell.h"
#include "social/CollectCellDelegate.h"
#include "social/CommentCell.h"
#include "social/CommentCellDelegate.h"
#include "social/ShareItemCell.h"
#include "social/ShareItemCellDelegate.h"
#include "social/ShareTitleCell.h"
#include "social/ShareTitleCellDelegate.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using SdSection = StateSection<ShareDetailState, ShareDetailHost>;

// The cached height of the row, measured the first time it is asked.
template <typename Measure>
double shareRowHeight(const ShareDetailState& state, ShareDetailState::RowKey key, Measure&& measure) {
    // try_emplace adds a 0 placeholder. Only a new key is measured, so a second ask for key {3,
    // 17} returns the stored height. Heights are kept as float.
    auto [it, added] = state.heightCache.try_emplace(key, 0.0f);
    if (added) it->second = static_cast<float>(measure());
    return it->second;
}

std::shared_ptr<View> shareSectionHead(const char* text) {
    const double w = Screen::main().bounds().width();
    // A heading as wide as the screen and kHeadHeight tall, its bold blue text indented by 10.
    auto head = std::make_shared<View>(Rect(0, 0, w, ShareDetailSections::kHeadHeight));
    head->setBackgroundColor(Color::clear());
    auto label = std::make_shared<Label>(Rect(10, 0, w - 10, ShareDetailSections::kHeadHeight));
    label->setText(std::string(text));
    label->setFont(Font::boldSystemFont(15));
    label->setTextColor(Color::blue());
    label->setBackgroundColor(Color::clear());
    head->addSubview(label);
    return head;
}

class ShareTitleSection : public SdSection, public ShareTitleCellDelegate {
public:
    using SdSection::SdSection;
    std::string reuseId(int) const override { return "ShareTitleCellIdentifier"; }
    double rowHeight(int) override {
        const auto& share = state().share;
        // Before the share comes, the row keeps a fixed loading height and caches nothing.
        if (!share) return ShareDetailSections::kLoadingTitleHeight;
        // Key {0, 0}: one title row, whatever the share. applyShare erases the key so a new share
        // is measured again.
        return shareRowHeight(state(), {0, 0}, [&share] { return ShareTitleCell::rowHeight(*share); });
    }
    void fillCell(TableViewCell& cell, int) override {
        auto* row = dynamic_cast<ShareTitleCell*>(&cell);
        const auto& share = state().share;
        if (!row || !share) return;
        // The table fills its shown rows again at every reload (each page of replies): a title row that shows
        // this very share already is left as it is.
        if (filledRow_.lock().get() == row && filledWith_.lock() == share) return;
        row->setCellContent(*share, false);
        filledRow_ = row->weak_from_this();
        filledWith_ = share;
    }
    // The id from the cell is not passed on; the screen follows the shown share's author.
    void onGzAction(std::int64_t) override {
        if (auto h = host()) h->followAuthor();
    }
    void onGoUserAction(std::int64_t uid) override {
        if (auto h = host()) h->openMember(uid);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<ShareTitleCell>(id);
        // The cell reports its taps to this section, which passes them to the host.
        cell->setDelegate(selfAs<ShareTitleCellDelegate>());
        return cell;
    }

private:
    // The row last filled and the share it was filled with.
    std::weak_ptr<View> filledRow_;
    // Held weakly, so this section keeps neither the row nor the share alive.
    std::weak_ptr<const Share> filledWith_;
};

class SharePicturesSection : public SdSection, public ShareItemCellDelegate {
public:
    using SdSection::SdSection;
    std::string reuseId(int) const override { return "ShareItemIdentifier"; }
    int rowCount() const override { return state().share ? static_cast<int>(state().share->imgslist().size()) : 0; }
    double rowHeight(int row) override {
        const ShareItem* item = picture(row);
        if (!item) return 0;
        // Keyed by the picture's item id, so the height survives reloads and new pages of replies.
        return shareRowHeight(state(), {1, item->item_id()}, [item] { return ShareItemCell::rowHeight(*item); });
    }
    void fillCell(TableViewCell& cell, int row) override {
        if (auto* picRow = dynamic_cast<ShareItemCell*>(&cell)) picRow->setCellContent(picture(row), row);
    }
    void didSelectThumbAtIndex(int row) override {
        if (auto h = host()) h->openPictures(row);
    }
    void onGoBuyAction(const std::string& type, const std::string& dataId) override {
        if (auto h = host()) h->openLinked(type, dataId);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<ShareItemCell>(id);
        cell->setDelegate(selfAs<ShareItemCellDelegate>());
        return cell;
    }

private:
    // An empty share or a row outside the picture list gives nullptr, and rowHeight then returns
    // 0.
    const ShareItem* picture(int row) const {
        const auto& share = state().share;
        if (!share || row < 0 || static_cast<std::size_t>(row) >= share->imgslist().size()) return nullptr;
        return &share->imgslist()[static_cast<std::size_t>(row)];
    }
};

class ShareLikersSection : public SdSection, public CollectCellDelegate {
public:
    ShareLikersSection(std::shared_ptr<const ShareDetailState> state, std::weak_ptr<ShareDetailHost> host)
        : SdSection(std::move(state), std::move(host)), head_(shareSectionHead(ShareDetailSections::kLikersHead)) {}
    std::string reuseId(int) const override { return "CollectCellIdentifier"; }
    // One row whenever a share exists. With no likers it is 0 tall and has no heading.
    int rowCount() const override { return state().share ? 1 : 0; }
    double rowHeight(int) override {
        if (!hasLikers()) return 0;
        const auto& likers = state().share->collectlist();
        // Key {2, 0}: one likers row, erased with each share answer because a like changes the
        // list.
        return shareRowHeight(state(), {2, 0}, [&likers] { return CollectCell::rowHeight(likers); });
    }
    std::shared_ptr<View> headerView() override { return hasLikers() ? head_ : nullptr; }
    double headerHeight() override { return hasLikers() ? ShareDetailSections::kHeadHeight : 0; }
    void fillCell(TableViewCell& cell, int) override {
        auto* row = dynamic_cast<CollectCell*>(&cell);
        if (row && state().share) row->setCellContent(state().share->collectlist());
    }
    void onGoUserAction(std::int64_t uid) override {
        if (auto h = host()) h->openMember(uid);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<CollectCell>(id);
        cell->setDelegate(selfAs<CollectCellDelegate>());
        return cell;
    }

private:
    bool hasLikers() const { return state().share && !state().share->collectlist().empty(); }
    std::shared_ptr<View> head_;
};

class ShareRepliesSection : public SdSection, public CommentCellDelegate {
public:
    ShareRepliesSection(std::shared_ptr<const ShareDetailState> state, std::weak_ptr<ShareDetailHost> host)
        : SdSection(std::move(state), std::move(host), shareSectionHead(ShareDetailSections::kRepliesHead)) {}
    std::string reuseId(int) const override { return "CommentCellIdentifier"; }
    int rowCount() const override { return state().comments ? static_cast<int>(state().comments->rowCount()) : 0; }
    // The heading stands even over no replies.
    bool keepsHeaderWithoutRows() const override { return true; }
    double headerHeight() override { return ShareDetailSections::kHeadHeight; }
    double rowHeight(int row) override {
        const Comment* reply = comment(row);
        if (!reply) return 0;
        // Keyed by comment id, so a reply keeps its height across reloads and pages.
        return shareRowHeight(state(), {3, reply->comment_id()}, [reply] { return CommentCell::rowHeight(*reply); });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* replyRow = dynamic_cast<CommentCell*>(&cell);
        const Comment* reply = comment(row);
        if (replyRow && reply) replyRow->setCellContent(*reply, false);
    }
    void onGoUserAction(std::int64_t uid) override {
        if (auto h = host()) h->openMember(uid);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<CommentCell>(id);
        cell->setDelegate(selfAs<CommentCellDelegate>());
        return cell;
    }

private:
    // Rows come from the paged replies list. The result is null when the list was dropped or has
    // no such row.
    const Comment* comment(int row) const { return state().comments ? state().comments->row(row) : nullptr; }
};

}  // namespace

ShareDetailSections::ShareDetailSections(std::shared_ptr<const ShareDetailState> state,
                                         std::weak_ptr<ShareDetailHost> host)
    : table_(std::make_shared<SectionTable>()) {
    // The order of the four adds is the order of the sections. The first number of each height key
    // (0 to 3) is that section's position.
    table_->add(std::make_shared<ShareTitleSection>(state, host));
    table_->add(std::make_shared<SharePicturesSection>(state, host));
    table_->add(std::make_shared<ShareLikersSection>(state, host));
    table_->add(std::make_shared<ShareRepliesSection>(std::move(state), std::move(host)));
}

}  // namespace norvi
