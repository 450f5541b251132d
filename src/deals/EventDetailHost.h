#pragma once

#include <string>

namespace norvi {

// What a section of the event detail may ask of its screen: open where a row leads.
class EventDetailHost {
public:
    virtual ~EventDetailHost() = default;

    // The event's full description.
    virtual void goMoreMessageAction() = 0;
    // The event's comments.
    virtual void goCommentListAction() = 0;
    // The photo browser over a comment's photos (row and index as decimal texts).
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
};

}  // namespace norvi
