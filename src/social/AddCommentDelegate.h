#pragma once

#include <string>

namespace norvi {

// What the reply composer tells its opener. Both optional: they return whether they were answered.
class AddCommentDelegate {
public:
    virtual ~AddCommentDelegate() = default;
    // Takes the text in place of sending it: the composer closes and sends nothing.
    virtual bool add_comment(const std::string& /*text*/) { return false; }
    // A reply was sent.
    virtual bool add_comment_done() { return false; }
};

}  // namespace norvi
