#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class AppDelegate;
class Control;
class Image;
class MapAnnotation;
class MapView;
class PhotoPicker;
class ProgressHUD;
class View;
class ViewController;
struct Point;

// The console of the norvi program: it takes a person's commands (see help()), acts them out on the shown
// screen through the toolkit and the service stand-ins, lets the main loop settle and prints the shown
// screen. While an alert or an action sheet is open, the commands that touch the screen beneath it fail, as
// a finger there would reach the alert; `tab` fails the same way while the dock is hidden or covered.
class Console {
public:
    explicit Console(std::shared_ptr<AppDelegate> app);
    ~Console();
    // It listens to the progress overlays under its own address.
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs one command line and answers what it printed (a note, then the screen). Empty lines and
    // comments do nothing (see withoutComment). lastStepFailed() then tells whether the command could not do what it
    // was asked (an unknown command, a bad argument, a tap that reaches nothing, an expectation not met).
    // Notices (toasts and progress overlays) that came and went while the app ran are told before the screen,
    // and `wait-for` and `expect` find them until the next command that acts on the app.
    std::string execute(const std::string& line);
    // The line without its comment: a comment starts at a "#" that begins the line (after blanks) or that
    // has a space or tab before and after it ("tap 美食   # a category"), and runs to the line's end. Any
    // other "#" is text: "#话题#", "tap 更多 #2", "tap #" (the topic button).
    static std::string withoutComment(const std::string& line);
    bool lastStepFailed() const { return failed_; }
    // Why the last command failed (its first line), "" when it did not.
    const std::string& lastFailure() const { return failure_; }
    bool quitRequested() const { return quit_; }
    // Where the payment vendors' notices go (the embedded sample server): `open` with a payment app's return
    // address that says paid first tells it which payment went through, as the vendor's server would.
    void setPaymentNotice(std::function<bool(const std::string& trade)> notice) { paymentNotice_ = std::move(notice); }
    // What was printed before the first command (the launch lines); `expect` looks there too until then.
    void setLastOutput(const std::string& text) { lastOutput_ = text; }
    // Where the relative picture files of scan and pick-photo are read from (a script's own folder, so a
    // script runs from anywhere); "" for the current folder.
    void setFileFolder(const std::string& folder) { fileFolder_ = folder; }

    // The shown screen as a person sees it: the screen chain, the screen's views without hidden, fully
    // transparent or off-screen ones, then what lies on top: the views on the window over the screen
    // (toasts, progress overlays), the alerts and the action sheets.
    std::string screenText() const;
    // What a command prints after its note: the notices that came and went since the last print, then the
    // screen. Every notice seen counts as told afterwards.
    std::string printScreen();
    // Runs the main loop until no posted work, no request, no photo being fitted and no loading web page is left (at
    // most maxSeconds of real time). Answers the number of requests still in flight when it gave up. Like every loop
    // the console runs, it looks for notices after each turn.
    int settle(double maxSeconds = 5.0);
    void runFor(double seconds);

    static const char* help();

private:
    std::shared_ptr<ViewController> topScreen() const;
    // The photo picker on top, alone or as the top of a presented navigation stack; null when none is open.
    std::shared_ptr<PhotoPicker> openPhotoPicker() const;
    std::shared_ptr<ViewController> visibleScreen() const;
    std::shared_ptr<View> screenView() const;
    bool webPageLoading() const;
    std::string fail(const std::string& note);

    // Notices: a toast or progress overlay can come and go between two prints (a reply shows one, its time
    // runs out while the app settles or waits), or show on a screen that leaves at once (a sign-in screen's
    // "登录成功！" as it closes), so every progress overlay that comes to tell something is heard as it does
    // (ProgressHUD's text observers), wherever it lies, and every turn of the loop notes what is shown.
    struct Notice {
        const View* view = nullptr;  // compared only, never followed
        std::string text;            // its lines as printed
        bool told = false;           // printed with the screen or as gone
        bool before = false;         // already shown when the last command that acted began
    };
    // A progress overlay that came to tell something since the last look, and what it read then.
    struct Heard {
        const View* view = nullptr;      // compared only, never followed
        std::weak_ptr<const View> live;  // to read it again while it still shows
        std::string text;
    };
    // Keeps the overlay's words of this moment for the next look (one entry per overlay, its newest words).
    void heard(const ProgressHUD& hud);
    // The shown views on the window above the top screen, front last.
    std::vector<std::shared_ptr<View>> overlays() const;
    // Every notice shown now: each overlay's lines, and each progress overlay on the screen itself.
    std::vector<Notice> shownNotices() const;
    // Adds the notices heard since the last look and those shown now to those seen.
    void noteNotices();
    // One turn of the main loop, then a look at the notices.
    void turn(double maxWait);
    // Runs the posted work queued now and what it queues, batch by batch, noting notices after each batch.
    void drainNoting();
    // Starts the notices of a command that acts: those shown now came before it and count for nothing.
    void forgetNotices();
    // Whether a notice that came since the last command that acted reads the text.
    bool noticeSeen(const std::string& text) const;
    // The failure of a command that touches the screen while an alert or a sheet covers it, or "".
    std::string coveredByModal(const std::string& command);
    // "@x,y" after each control of the shown screen, the pickers' rows and a note on a screen with no body.
    std::string screenBody(const View& root) const;

    // ConsoleFinger.cpp: taps as a finger gives them.
    std::string tap(const std::string& text);
    std::string tapAt(const std::string& args);
    std::string fingerAt(const Point& point, const std::string& what);
    std::string tapPin(MapView& map, const std::shared_ptr<MapAnnotation>& pin, const std::string& title);

    // ConsoleForms.cpp: text inputs and pickers.
    std::string type(const std::string& text);
    std::string clear();
    std::string pick(const std::string& args);
    std::string pickPhoto(const std::string& args);
    // The picture in the file, or nothing with the reason ("FILE: No such file or directory"). A relative
    // path is read from the file folder.
    std::shared_ptr<Image> readPicture(const std::string& path, std::string& problem) const;
    // The shown text fields and text boxes that take typing, and the one being edited (or nothing).
    std::vector<std::shared_ptr<View>> shownInputs() const;
    std::shared_ptr<View> editedInput() const;

    // ConsoleHandOffs.cpp: the other apps and vendor screens the client hands over to, and their answers.
    // What the stand-ins had been handed before a command, to tell what the command handed over.
    struct HandOffCounts {
        std::size_t alipay = 0, weChat = 0, unionPay = 0, signIns = 0, shares = 0;
        const void* topScreen = nullptr;
    };
    HandOffCounts handOffCounts() const;
    std::string handOffLines(const HandOffCounts& before) const;
    std::string signIn(const std::string& args);
    // Ends the open share sheet: sent to one of its targets, failed or cancelled.
    std::string share(const std::string& args);
    // What the open share sheet sends and offers ("the text "…", the link …, no picture, to qq, sms"), or ""
    // when none is open.
    static std::string openShareSheetText();
    std::string unionPay(const std::string& args);
    std::string open(const std::string& url);

    std::string back();
    std::string tab(const std::string& arg);
    std::string alert(const std::string& arg);
    std::string sheet(const std::string& arg);
    std::string scroll(const std::string& args);
    // "": pull down; "up": pull up.
    std::string pull(const std::string& direction);
    std::string pullUp();
    std::string wait(const std::string& arg);
    std::string waitFor(const std::string& args);
    std::string waitGone(const std::string& args);
    // Runs the app until `done` holds for the wait's text, at most the wait's seconds; tells how it went.
    std::string waitUntil(const char* name, const std::string& args,
                          const std::function<bool(const std::string&)>& done, const char* stillNot,
                          const std::function<std::string(const std::string&)>& told);
    // The payment vendor's notice for a payment that an app's return or the plug-in says went through, when
    // one goes with it (the trade number names the order).
    std::string notifyPayment(const std::string& trade);
    std::string scan(const std::string& path);
    // Pushes a new screen of the named class (ConsoleScreens) on the shown stack.
    std::string screen(const std::string& name);
    std::string locate(const std::string& args);
    std::string expect(const std::string& text, bool present);

    std::shared_ptr<AppDelegate> app_;
    bool quit_ = false;
    bool failed_ = false;
    std::string failure_;
    std::string lastOutput_;
    std::function<bool(const std::string&)> paymentNotice_;
    std::string fileFolder_;
    // The notices seen since the last command that acted on the app began (the newest 64 kept).
    std::vector<Notice> notices_;
    // The overlays heard since the last look, and the token of the console's text observer.
    std::vector<Heard> heard_;
    int hudObserver_ = 0;
};

}  // namespace norvi
