#pragma once

#include <memory>
#include <string>

namespace norvi {

class AppDelegate;
class View;
class ViewController;

// The console of the norvi program: it takes a person's commands (tap, type, back, tab, alert, scroll,
// pull, wait, open, locate, scan, show, quit), acts them out on the shown screen through the toolkit and
// the service stand-ins, lets the main loop settle and prints the shown screen.
class Console {
public:
    explicit Console(std::shared_ptr<AppDelegate> app);

    // Runs one command line and answers what it printed (the screen, or a note first). Empty lines and
    // lines starting with "#" do nothing.
    std::string execute(const std::string& line);
    bool quitRequested() const { return quit_; }

    // The shown screen as a person sees it: the screen chain, then its views without hidden, fully
    // transparent or off-screen ones, then the alerts and action sheets on top.
    std::string screenText() const;
    // Runs the main loop until no posted work and no request is left (at most maxSeconds of real time).
    static void settle(double maxSeconds = 5.0);
    static void runFor(double seconds);

    static const char* help();

private:
    std::shared_ptr<ViewController> topScreen() const;
    std::shared_ptr<ViewController> visibleScreen() const;
    std::shared_ptr<View> screenView() const;

    std::string tap(const std::string& text);
    std::string type(const std::string& text);
    std::string back();
    std::string tab(const std::string& arg);
    std::string alert(const std::string& arg);
    std::string scroll(const std::string& args);
    std::string pull();
    std::string scan(const std::string& path);
    std::string locate(const std::string& args);

    std::shared_ptr<AppDelegate> app_;
    bool quit_ = false;
};

}  // namespace norvi
