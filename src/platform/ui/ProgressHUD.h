#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace norvi {

class ProgressHUDJob;

// A progress overlay over a view: a spinner or a text note, optional details, shown and hidden with a
// fade. hide(animated, delay) waits on the run loop's clock; the wait ends with the overlay.
//
// Every overlay that comes to tell something is told to the process's text observers: whoever must learn of
// each note shown (the console, which tells a note whose screen left before it looked) hears of it however
// briefly it showed, whichever view held it and whatever became of that view.
class ProgressHUD : public View {
public:
    enum class Mode { Indeterminate, Determinate, CustomView, Text };

    // Told, on the main thread, each time an overlay comes to tell something: show() with a label or
    // details text, or a label or details changed to another text while it shows (a spinner without text
    // tells nothing, so it is not told). The overlay is whole when told; an observer only reads
    // it. Observers are told in the order they were added; one may remove itself while told.
    using TextObserver = std::function<void(const ProgressHUD&)>;
    // Adds an observer; answers its token for removeTextObserver (never 0).
    static int addTextObserver(TextObserver observer);
    // Removes the observer of the token (nothing for a token not added, or already removed).
    static void removeTextObserver(int token);
    // Whether the overlay tells something: a label or details text (a bare spinner does not).
    bool tellsSomething() const { return !labelText_.empty() || !detailsText_.empty(); }

    ProgressHUD() = default;
    explicit ProgressHUD(const Rect& frame) : View(frame) {}
    std::string className() const override { return "ProgressHUD"; }

    // A new overlay over the whole view, added to it and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view, bool animated);
    // The newest overlay on the view, if any.
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
    // Hides the newest overlay on the view; false when there is none.
    static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }
    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& t);
    const std::string& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(const std::string& t);
    double margin() const { return margin_; }
    void setMargin(double m) { margin_ = m; }
    double progress() const { return progress_; }
    void setProgress(double p) { progress_ = p; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(const std::shared_ptr<View>& v) { customView_ = v; }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool v) { removeOnHide_ = v; }
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool v) { dimBackground_ = v; }
    void setCompletionBlock(std::function<void()> fn) { completion_ = std::move(fn); }

    bool isShowing() const { return showing_; }
    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay (a delay of 0 or less hides at once).
    void hide(bool animated, double delay);

    // Shows the overlay and runs the job on a worker thread of its own; the job changes the overlay through
    // the handle it is given (the changes reach the main loop). When the job has returned, done runs on the
    // main loop and then the overlay hides (animated as given). The overlay keeps itself alive until then,
    // whoever else lets go of it. The job must not touch the main thread's objects.
    void showWhileExecuting(std::function<void(ProgressHUDJob&)> job, std::function<void()> done, bool animated);
    // A job started by showWhileExecuting has not handed back yet.
    bool isExecuting() const { return executing_; }

    void describeState(std::vector<std::string>& parts) const override;

private:
    // Tells the text observers, when the overlay shows and tells something.
    void tellTextObservers() const;

    Mode mode_ = Mode::Indeterminate;
    std::string labelText_;
    std::string detailsText_;
    double margin_ = 20;
    double progress_ = 0;
    std::shared_ptr<View> customView_;
    bool removeOnHide_ = false;
    bool dimBackground_ = false;
    bool showing_ = false;
    bool executing_ = false;
    std::function<void()> completion_;
    DelayedCall pendingHide_;
};

}  // namespace norvi
