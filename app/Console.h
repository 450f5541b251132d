#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class AppDelegate;
class Control;
class Image;
class MapAnnotation;
class MapView;
class View;
class ViewController;
struct Point;

// The console of the norvi program: it takes a person's commands (see help()), acts them out on the shown
// screen through the toolkit and the service stand-ins, lets the main loop settle and prints the shown
// screen. While an alert or an action sheet is open, the commands that touch the screen beneath it fail, as
// a finger there would reach the alert.
class Console {
public:
    explicit Console(std::shared_ptr<AppDelegate> app);

    // Runs one command line and answers what it printed (a note, then the screen). Empty lines and lines
    // starting with "#" do nothing. lastStepFailed() then tells whether the command could not do what it
    // was asked (an unknown command, a bad argument, a tap that reaches nothing, an expectation not met).
    std::string execute(const std::string& line);
    bool lastStepFailed() const { return failed_; }
    // Why the last command failed (its first line), "" when it did not.
    const std::string& lastFailure() const { return failure_; }
    bool quitRequested() const { return quit_; }
    // What was printed before the first command (the launch lines); `expect` looks there too until then.
    void setLastOutput(const std::string& text) { lastOutput_ = text; }
    // Where the relative picture files of scan and pick-photo are read from (a script's own folder, so a
    // script runs from anywhere); "" for the current folder.
    void setFileFolder(const std::string& folder) { fileFolder_ = folder; }

    // The shown screen as a person sees it: the screen chain, the alerts and action sheets on top, then
    // the screen's views without hidden, fully transparent or off-screen ones.
    std::string screenText() const;
    // Runs the main loop until no posted work, no request and no loading web page is left (at most
    // maxSeconds of real time). Answers the number of requests still in flight when it gave up.
    static int settle(double maxSeconds = 5.0);
    static void runFor(double seconds);

    static const char* help();

private:
    std::shared_ptr<ViewController> topScreen() const;
    std::shared_ptr<ViewController> visibleScreen() const;
    std::shared_ptr<View> screenView() const;
    bool webPageLoading() const;
    std::string fail(const std::string& note);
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
        std::size_t alipay = 0, weChat = 0, unionPay = 0, signIns = 0;
        const void* topScreen = nullptr;
    };
    HandOffCounts handOffCounts() const;
    std::string handOffLines(const HandOffCounts& before) const;
    std::string signIn(const std::string& args);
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
    std::string fileFolder_;
};

}  // namespace norvi
