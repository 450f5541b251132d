#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Label;
class ScrollView;
class View;

// The signed-in member's social home: asks the server who is signed in ("login", act only, cached) and shows
// that member's fans, photos, likes and follows, with the entries to every social list. Openers may set uid;
// the screen shows the signed-in member whatever it holds, and every entry takes the stored user id. The
// counts are asked once, when the view loads. A reply whose `return` is not 1 means nobody is signed in: the
// user and session are cleared on the phone and the stack goes back to its root.
class MyController : public ViewController, public HttpDelegate {
public:
    MyController();
    ~MyController() override;
    std::string className() const override { return "MyController"; }

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t v) { uid_ = v; }

    const std::shared_ptr<Label>& fansLabal() const { return fansLabal_; }
    const std::shared_ptr<Label>& photoLabel() const { return photoLabel_; }
    const std::shared_ptr<Label>& loveLabel() const { return loveLabel_; }
    const std::shared_ptr<Label>& followLabel() const { return followLabel_; }
    const std::shared_ptr<ScrollView>& scrollview() const { return scrollview_; }

    void loadView() override;
    void viewDidLoad() override;

    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyLogin(const nlohmann::json& reply);
    // Signs out on the phone only: the six user fields and the session emptied, then back to the root.
    void userExitActionS();

    void followAction();
    void fansAction();
    void loveAction();
    void photoAction();
    void attentionPeopleAction();
    void myPublishAction();
    void commentAction();
    void atmeAction();
    void messageAction();

    // A separator from (x, y) to the view's right edge, half a point high.
    std::shared_ptr<View> getLineView(double x, double lineY);

private:
    void initMyView();
    void push(const std::shared_ptr<ViewController>& screen);

    std::int64_t uid_ = 0;
    ScreenRequests requests_;
    ActionOverlay overlay_;
    std::shared_ptr<Label> fansLabal_;
    std::shared_ptr<Label> photoLabel_;
    std::shared_ptr<Label> loveLabel_;
    std::shared_ptr<Label> followLabel_;
    std::shared_ptr<ScrollView> scrollview_;
};

}  // namespace norvi
