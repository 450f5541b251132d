#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

struct ServerCall;
class ViewController;

// What a section or the buying piece of the goods detail may ask of its screen: open where a row leads, show
// the rows again, take the news that only a row learns (the notes page's height), and for the buying piece
// send its cart actions, tell the buyer a note and show the rows its choices change.
class GoodsDetailHost {
public:
    virtual ~GoodsDetailHost() = default;

    // The goods' comments.
    virtual void goCommentListAction() = 0;
    // A store, by its id as decimal text.
    virtual void goMerDetailsAction(const std::string& merchantIdText) = 0;
    // The goods' full description.
    virtual void goMoreMessageAction() = 0;
    // The photo browser over a comment's photos (row and index as decimal texts).
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
    // Shows the table again from the state (a fold opened or closed).
    virtual void reloadTable() = 0;
    // The notes page has loaded at this height (formatted "%f").
    virtual void refreshTableView(const std::string& height) = 0;

    // The goods' id as the opener gave it, which the cart requests carry.
    virtual const std::optional<std::string>& goodId() const = 0;
    // Sends an action with the progress overlay over the screen until its reply.
    virtual void sendAction(const ServerCall& call, const nlohmann::json& args) = 0;
    // A short note over the screen (while its view is loaded).
    virtual void showNote(const std::string& note) = 0;
    // The gallery row shows the chosen options' price again.
    virtual void reloadGallery() = 0;
    // The table scrolls to the attributes, where a choice is missing.
    virtual void scrollToAttributes() = 0;
    // Pushes a screen the buying leads to (the cart).
    virtual void openScreen(const std::shared_ptr<ViewController>& screen) = 0;
};

}  // namespace norvi
