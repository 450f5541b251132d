#include "deals/EventDetailSections.h"

#include <string>
#include <utility>

#include "core/Theme.h"
#include "deals/Event.h"
#include "deals/EventDetailController.h"
#include "deals/EventDetailHeadCell.h"
#include "deals/EventField.h"
#include "deals/EventFieldCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentRowsSection.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using EventScreen = EventDetailController;

// What every section of the event detail shares: the screen it reads, nothing shown before the first event,
// and cells without a selection highlight.
class EdSection : public Section {
public:
    explicit EdSection(std::weak_ptr<EventScreen> screen) : screen_(std::move(screen)) {}

    bool isShown() const override { return event() != nullptr; }
    std::string reuseId(int) const override { return "EventDetail" + std::to_string(index()); }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = newCell(row, reuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }

protected:
    std::shared_ptr<EventScreen> screen() const { return screen_.lock(); }
    const Event* event() const {
        auto s = screen_.lock();
        return s ? s->event().get() : nullptr;
    }
    virtual std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    }

private:
    std::weak_ptr<EventScreen> screen_;
};

// 1, 7: a white link row with a centred title in the accent colour and the arrow; a tap runs the action.
class EdLinkSection : public EdSection {
public:
    EdLinkSection(std::weak_ptr<EventScreen> screen, std::string title, void (EventScreen::*action)())
        : EdSection(std::move(screen)), title_(std::move(title)), action_(action) {}
    double rowHeight(int) override { return 40; }
    void didSelectRow(int) override {
        if (auto s = screen()) ((*s).*action_)();
    }

protected:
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
    void (EventScreen::*action_)();
};

// 2, 5, 8: a grey spacer of its height; the one above the form shows only while there is a form.
class EdSpacerSection : public EdSection {
public:
    EdSpacerSection(std::weak_ptr<EventScreen> screen, double height, bool onlyWithForm)
        : EdSection(std::move(screen)), height_(height), onlyWithForm_(onlyWithForm) {}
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
        auto s = screen();
        const Event* e = event();
        if (!s || !e || !e->field_list() || s->signUpStatus() == EventScreen::kVerified) return 0;
        return static_cast<int>(e->field_list()->size());
    }
    double rowHeight(int) override { return EventFieldCell::kHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* form = dynamic_cast<EventFieldCell*>(&cell);
        const Event* e = event();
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
    using EdSection::EdSection;
    double rowHeight(int) override { return 50; }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        const auto& button = s ? s->signUpBtn() : nullptr;
        if (!button || button->superview() == cell.contentView()) return;
        button->removeFromSuperview();
        cell.contentView()->addSubview(button);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }
};

}  // namespace

EventDetailSections::EventDetailSections(std::weak_ptr<EventDetailController> screen)
    : table_(std::make_shared<SectionTable>()) {
    table_->add(std::make_shared<EdHeadSection>(screen));
    table_->add(std::make_shared<EdLinkSection>(screen, "查看图文详情", &EventScreen::goMoreMessageAction));
    table_->add(std::make_shared<EdSpacerSection>(screen, 10, true));
    table_->add(std::make_shared<EdFormSection>(screen));
    table_->add(std::make_shared<EdSignUpSection>(screen));
    table_->add(std::make_shared<EdSpacerSection>(screen, 10, false));
    table_->add(std::make_shared<CommentRowsSection>(
        [screen]() -> const CommentRowsSection::Comments* {
            auto s = screen.lock();
            const Event* e = s ? s->event().get() : nullptr;
            return e && e->commentArray() ? &*e->commentArray() : nullptr;
        },
        [screen]() -> std::shared_ptr<CommentListCellDelegate> { return screen.lock(); }, "CellIdentifier6"));
    table_->add(std::make_shared<EdLinkSection>(screen, "查看评论列表", &EventScreen::goCommentListAction));
    table_->add(std::make_shared<EdSpacerSection>(screen, 30, false));
}

EventDetailSections::~EventDetailSections() = default;

}  // namespace norvi
