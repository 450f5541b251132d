#pragma once

#include <memory>
#include <string>

namespace norvi {

class AppDelegate;
class Control;
class MapAnnotation;
class MapView;
class View;
class ViewController;
struct Point;

// The console of the norvi program: it takes a person's commands (tap, tapat, type, back, tab, alert,
// sheet, scroll, pull, pull up, wait, open, locate, scan, screen, show, expect, expect-not, quit), acts them out on the
// shown screen through the toolkit and the service stand-ins, lets the main loop settle and prints the
// shown screen.
class Console {
public:
    explicit Console(std::shared_ptr<AppDelegate> app);

    // Runs one command line and answers what it printed (a note, then the screen). Empty lines and lines
    // starting with "#" do nothing. lastStepFailed() then tells whether the command could not do what it
    // was asked (an unknown command, a bad argument, a tap that reaches nothing, an expectation not met).
    std::string execute(const std::string& line);
    bool lastStepFailed() const { return failed_; }
    bool quitRequested() const { return quit_; }
    // What was printed before the first command (the launch lines); `expect` looks there too until then.
    void setLastOutput(const std::string& text) { lastOutput_ = text; }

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

    // ConsoleFinger.cpp: taps as a finger gives them.
    std::string tap(const std::string& text);
    std::string tapAt(const std::string& args);
    std::string fingerAt(const Point& point, const std::string& what);
    std::string tapPin(MapView& map, const std::shared_ptr<MapAnnotation>& pin, const std::string& title);

    std::string type(const std::string& text);
    std::string back();
    std::string tab(const std::string& arg);
    std::string alert(const std::string& arg);
    std::string sheet(const std::string& arg);
    std::string scroll(const std::string& args);
    // "": pull down; "up": pull up.
    std::string pull(const std::string& direction);
    std::string pullUp();
    std::string wait(const std::string& arg);
    std::string open(const std::string& url);
    std::string scan(const std::string& path);
    // Pushes a new screen of the named class (ConsoleScreens) on the shown stack.
    std::string screen(const std::string& name);
    std::string locate(const std::string& args);
    std::string expect(const std::string& text, bool present);

    std::shared_ptr<AppDelegate> app_;
    bool quit_ = false;
    bool failed_ = false;
    std::string lastOutput_;
};

}  // namespace norvi
