#pragma once

#include <memory>

namespace norvi {

class Button;
class EventDetailHost;
class SectionTable;
struct EventDetailState;

// The nine sections of the event detail, in order, on one SectionTable: the head (0), the link to the full
// description (1), a spacer above the form while there is one (2), the form rows (3; none once the sign-up is
// verified), the row holding the sign-up button (4), a spacer (5), the comments (6), the link to all comments
// (7) and a closing spacer (8). With no event yet every section is empty. Comment rows are measured once per
// accepted reply. The sections read the screen's state, are the delegates of their own rows and ask the
// screen's host interface to open where a row leads.
class EventDetailSections {
public:
    static constexpr int kCount = 9;
    enum Number {
        kHead = 0,
        kDescriptionLink = 1,
        kFormSpacer = 2,
        kForm = 3,
        kSignUp = 4,
        kCommentsSpacer = 5,
        kComments = 6,
        kCommentsLink = 7,
        kEndSpacer = 8,
    };

    // `signUpButton` is the screen's sign-up button, which the sign-up row holds.
    EventDetailSections(std::shared_ptr<const EventDetailState> state, std::weak_ptr<EventDetailHost> host,
                        std::shared_ptr<Button> signUpButton);
    ~EventDetailSections();
    EventDetailSections(const EventDetailSections&) = delete;
    EventDetailSections& operator=(const EventDetailSections&) = delete;

    // The table view's data source and delegate.
    const std::shared_ptr<SectionTable>& table() const { return table_; }

private:
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
