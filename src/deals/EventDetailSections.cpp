/*
 * Builds the nine sections of the event detail on one SectionTable, in the order fixed by
 * EventDetailSections::Number. Each section reads the shared EventDetailState and stays empty
 * until it holds an event. Link sections call an EventDetailHost member through a weak pointer,
 * the form section shows one EventFieldCell per field, and the sign-up section moves the screen's
 * one button into its cell.
 */
#include "deals/EventDetailSections.h"

#include <string>
#include <utility>

#include "core/Theme.h"
#include "deals/DetailCommentRows.h"
#include "deals/Event.h"
#include "deals/EventDetailHeadCell.h"
#include "deals/EventDetailHost.h"
#include "deals/EventDetailState.h"
#include "deals/EventField.h"
#include "deals/EventFieldCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using State = std::shared_ptr<const EventDetailState>;
using Host = std::weak_ptr<EventDetailHost>;

// What every section of the event detail shares: the state it reads, nothing shown before the first event,
// and cells without a selection highlight.
class EdSection : public StateSection<EventDetailState, EventDetailHost> {
public:
    using StateSection::StateSection;
    // Every section hides until the state holds an event.
    bool isShown() const override { return event() != nullptr; }
    // Each section gets its own reuse id, such as "EventDetail3" for the form, so cells are never
    // shared between sections.
    std::string reuseId(int) const override { return "EventDetail" + std::to_string(index()); }

protected:
    const Event* event() const { return state().event.get(); }
};

// 1, 7: a white link row with a centred title in the accent colour and the arrow; a tap asks the host to open
// where it leads.
class EdLinkSection : public EdSection {
public:
    using Opens = void (EventDetailHost::*)();
    EdLinkSection(State state, Host host, std::string title, Opens opens)
        : EdSection(std::move(state), std::move(host)), title_(std::move(title)), opens_(opens) {}
    double rowHeight(int) override { return 40; }
    void didSelectRow(int) override {
        // The host is weak, so once the screen is gone the tap does nothing.
        if (auto h = host()) ((*h).*opens_)();
    }

protected:
    // The title is set only when the cell is made. That holds because each link section reuses
    // cells under its own id.
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        cell->textLabel()->setText(title_);
        cell->textLabel()->setFont(Font::systemFont(14));
        cell->textLabel()->setTextColor(Theme::accent());
        cell->textLabel()->setTextAlignment(TextAlignment::Center);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }

private:
    std::string title_;
    Opens opens_;
};

// 2, 5, 8: a grey spacer of its height; the one above the form shows only while there is a form.
class EdSpacerSection : public EdSection {
public:
    EdSpacerSection(State state, Host host, double height, bool onlyWithForm)
        : EdSection(std::move(state), std::move(host)), height_(height), onlyWithForm_(onlyWithForm) {}
    // A spacer with onlyWithForm set has a row only while the event's field list is non-empty.
    int rowCount() const override {
        if (!onlyWithForm_) return 1;
        const Event* e = event();
        return e && e->field_list() && !e->field_list()->empty() ? 1 : 0;
    }
    double rowHeight(int) override { return height_; }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::gray(0.93));
        return cell;
    }

private:
    double height_;
    bool onlyWithForm_;
};

// 0: the head, filled from the event each time it shows.
class EdHeadSection : public EdSection {
public:
    using EdSection::EdSection;
    double rowHeight(int) override { return EventDetailHeadCell::kHeight; }
    // The head is refilled on every show, so a new event's values replace a reused cell's old
    // ones.
    void fillCell(TableViewCell& cell, int) override {
        auto* head = dynamic_cast<EventDetailHeadCell*>(&cell);
        if (const Event* e = event(); head && e) head->setCellContent(*e);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<EventDetailHeadCell>(TableViewCell::Style::Default, reuseId);
    }
};

// 3: one row per form field, each showing its own field's control; none once the sign-up is verified.
class EdFormSection : public EdSection {
public:
    using EdSection::EdSection;
    int rowCount() const override {
        const Event* e = event();
        // No rows without a field list, or once the user's sign-up is verified.
        if (!e || !e->field_list() || state().signUpStatus == EventDetailState::kVerified) return 0;
        return static_cast<int>(e->field_list()->size());
    }
    double rowHeight(int) override { return EventFieldCell::kHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* form = dynamic_cast<EventFieldCell*>(&cell);
        const Event* e = event();
        // The casts and bounds checks guard a cell of another type, or a row past a field list
        // that shrank.
        if (!form || !e || !e->field_list() || row < 0 || static_cast<std::size_t>(row) >= e->field_list()->size())
            return;
        form->setCellContent((*e->field_list())[static_cast<std::size_t>(row)]);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<EventFieldCell>(TableViewCell::Style::Default, reuseId);
    }
};

// 4: the white row holding the screen's one sign-up button.
class EdSignUpSection : public EdSection {
public:
    EdSignUpSection(State state, Host host, std::shared_ptr<Button> button)
        : EdSection(std::move(state), std::move(host)), button_(std::move(button)) {}
    double rowHeight(int) override { return 50; }
    void fillCell(TableViewCell& cell, int) override {
        // There is one button: it moves into whichever cell shows the row, and stays put if it is
        // already there.
        if (!button_ || button_->superview() == cell.contentView()) return;
        button_->removeFromSuperview();
        cell.contentView()->addSubview(button_);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }

private:
    std::shared_ptr<Button> button_;
};

// 6: the event's comments; a photo tap opens the photo browser.
class EdCommentsSection : public DetailCommentRows<EdSection> {
public:
    using DetailCommentRows::DetailCommentRows;
    // This overrides the "EventDetail6" id the base would give.
    std::string reuseId(int) const override { return "CellIdentifier6"; }

protected:
    const CommentRows::Comments* comments() const override {
        const Event* e = event();
        // No comment array means no comments for DetailCommentRows to show.
        return e && e->commentArray() ? &*e->commentArray() : nullptr;
    }
};

}  // namespace

EventDetailSections::EventDetailSections(std::shared_ptr<const EventDetailState> state,
                                         std::weak_ptr<EventDetailHost> host, std::shared_ptr<Button> signUpButton)
    : table_(std::make_shared<SectionTable>()) {
    // Each section's index is its position in this add order, so reordering these lines must match
    // EventDetailSections::Number and the reuse ids derived from it.
    table_->add(std::make_shared<EdHeadSection>(state, host));
    table_->add(std::make_shared<EdLinkSection>(state, host, "查看图文详情", &EventDetailHost::goMoreMessageAction));
    table_->add(std::make_shared<EdSpacerSection>(state, host, 10, true));
    table_->add(std::make_shared<EdFormSection>(state, host));
    table_->add(std::make_shared<EdSignUpSection>(state, host, std::move(signUpButton)));
    table_->add(std::make_shared<EdSpacerSection>(state, host, 10, false));
    table_->add(std::make_shared<EdCommentsSection>(state, host));
    table_->add(std::make_shared<EdLinkSection>(state, host, "查看评论列表", &EventDetailHost::goCommentListAction));
    table_->add(std::make_shared<EdSpacerSection>(state, host, 30, false));
}

EventDetailSections::~EventDetailSections() = default;

}  // namespace norvi
