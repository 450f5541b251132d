/*
 * Builds the timeline table from a paged list of StatusCellFrames. framesOf turns each list reply
 * into frames, and acceptPage sends a reply without pages down the list's empty path. attach puts
 * a single TimelineSection in a SectionTable, which becomes the table's data source and delegate.
 * The section reads the frames and the Rows callbacks by reference, so this TimelineList must
 * outlive the table's use of them.
 */
#include "social/TimelineList.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/Share.h"
#include "social/StatusCell.h"
#include "social/StatusCellDelegate.h"
#include "social/StatusCellFrame.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One StatusCell per frame, as high as the frame says: nothing is measured while the table scrolls.
class TimelineSection : public Section {
public:
    // It keeps references to frames_ and rowsSetup_, not copies, so rows added by later pages show
    // up without rebuilding the section.
    TimelineSection(const PagedRows<std::shared_ptr<StatusCellFrame>>& frames, const TimelineList::Rows& rows,
                    std::weak_ptr<StatusCellDelegate> rowDelegate)
        : frames_(frames), rows_(rows), rowDelegate_(std::move(rowDelegate)) {}

    int rowCount() const override { return static_cast<int>(frames_.rowCount()); }
    double rowHeight(int row) override {
        const auto* frame = frames_.row(row);
        // A row past the list, or a null frame, gets height 0.
        return frame && *frame ? (*frame)->cellHeight() : 0;
    }
    std::string reuseId(int row) const override { return rows_.reuseId ? rows_.reuseId(row) : std::string(); }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<StatusCell>(reuseId);
        // Each new cell reports its avatar and reposted-block taps to the delegate given to
        // attach, which it holds weakly.
        cell->setDelegate(rowDelegate_);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* status = dynamic_cast<StatusCell*>(&cell);
        const auto* frame = frames_.row(row);
        // A cell that is not a StatusCell, or a row past the list, is left as it was.
        if (status && frame) status->setStatusCellFrame(*frame);
    }
    void didSelectRow(int row) override {
        if (rows_.tapped) rows_.tapped(row);
    }

private:
    const PagedRows<std::shared_ptr<StatusCellFrame>>& frames_;
    const TimelineList::Rows& rows_;
    std::weak_ptr<StatusCellDelegate> rowDelegate_;
};

}  // namespace

TimelineList::TimelineList(PagedList::RequestPage requestPage, Rows rows)
    : frames_(std::move(requestPage), framesOf), rowsSetup_(std::move(rows)) {}

TimelineList::~TimelineList() = default;

double TimelineList::bottomInset(double tall, double system7, double older) {
    if (Screen::main().bounds().height() == 568) return tall;
    // strtod reads only the leading number, stopping at the second dot. A string with no leading
    // number reads as 0, which picks older.
    return std::strtod(SystemInfo::shared().systemVersion().c_str(), nullptr) >= 7 ? system7 : older;
}

nlohmann::json TimelineList::signedInPage(int page) {
    // The page goes as a string, so page 2 becomes "2".
    return {{"uid", GlobalVariables::toValue(GlobalVariables::sharedInstance().user_id())},
            {"page", std::to_string(page)}};
}

std::vector<std::shared_ptr<StatusCellFrame>> TimelineList::framesOf(const nlohmann::json& reply) {
    std::vector<std::shared_ptr<StatusCellFrame>> frames;
    // Each share is moved into a fresh frame, giving one frame per share in reply order.
    for (auto& share : readSharedList<Share>(reply, "item")) {
        auto frame = std::make_shared<StatusCellFrame>();
        frame->setShare(std::move(share));
        frames.push_back(std::move(frame));
    }
    return frames;
}

void TimelineList::attach(const std::shared_ptr<TableView>& table, std::shared_ptr<View> emptyPicture,
                          std::weak_ptr<StatusCellDelegate> rowDelegate) {
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<TimelineSection>(frames_, rowsSetup_, std::move(rowDelegate)));
    table->setDataSource(table_);
    table->setDelegate(table_);
    frames_.attach(table, std::move(emptyPicture), PagedList::Paging::Pages, PagedList::FooterEnd::Hide);
}

void TimelineList::reload() { frames_.reload(); }

bool TimelineList::acceptPage(const nlohmann::json& reply) {
    const auto page = reply.find("page");
    // Example: {"page":{"page_total":0},"item":[...]} takes acceptNoList and drops the items.
    // {"page":"3"} does too, because that page is not an object.
    const bool noPages = page == reply.end() || !page->is_object() || toInt(*page, "page_total") == 0;
    return noPages ? frames_.acceptNoList() : frames_.acceptPage(reply);
}

void TimelineList::requestEnded() { frames_.requestEnded(); }

std::shared_ptr<Share> TimelineList::shareAt(int row) const {
    const auto* frame = frames_.row(row);
    // It is also null when the row's frame is null.
    return frame && *frame ? (*frame)->share() : nullptr;
}

}  // namespace norvi
