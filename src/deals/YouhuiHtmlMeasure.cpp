#include "deals/YouhuiHtmlMeasure.h"

#include <cmath>

#include "core/DictionaryUtil.h"
#include "home/HomeZtCell.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

std::shared_ptr<YouhuiHtmlMeasure> YouhuiHtmlMeasure::make(std::function<void(bool done)> onMeasured) {
    std::shared_ptr<YouhuiHtmlMeasure> measure(new YouhuiHtmlMeasure(std::move(onMeasured)));
    for (auto& view : measure->views_) view->setDelegate(measure);
    return measure;
}

YouhuiHtmlMeasure::YouhuiHtmlMeasure(std::function<void(bool)> onMeasured) : onMeasured_(std::move(onMeasured)) {
    const double W = Screen::main().bounds().width();
    for (auto& view : views_) {
        view = std::make_shared<WebView>(Rect(0, 0, W, kViewHeight));
        // Nobody sees or drags a measuring page: the table covers it.
        view->setHidden(true);
        view->scrollView()->setScrollEnabled(false);
    }
}

YouhuiHtmlMeasure::~YouhuiHtmlMeasure() {
    for (auto& view : views_) {
        view->setDelegate({});
        view->stopLoading();
        view->removeFromSuperview();
    }
}

void YouhuiHtmlMeasure::placeBehind(View& view) {
    for (auto& measuring : views_) {
        Rect frame = measuring->frame();
        frame.size.width = view.frame().width();
        measuring->setFrame(frame);
        view.insertSubview(measuring, 0);
    }
}

bool YouhuiHtmlMeasure::measure(const std::optional<std::string>& description,
                                const std::optional<std::string>& notice) {
    const std::optional<std::string>* texts[2] = {&description, &notice};
    for (int i = 0; i < 2; ++i) {
        const auto& text = *texts[i];
        if (!text || text->empty()) {
            // The page of an earlier text must not report into this text's height.
            views_[i]->stopLoading();
            pending_[i] = false;
            heights_[i] = 0;
            continue;
        }
        pending_[i] = true;
        views_[i]->loadHTMLString(*text);
    }
    return isMeasuring();
}

int YouhuiHtmlMeasure::textOf(const WebView& webView) const {
    for (int i = 0; i < 2; ++i)
        if (views_[i].get() == &webView) return i;
    return -1;
}

void YouhuiHtmlMeasure::webViewDidFinishLoad(WebView& webView) {
    const int text = textOf(webView);
    if (text < 0 || !pending_[text]) return;
    float height = textFloatValue(webView.stringByEvaluatingJavaScriptFromString(HomeZtCell::kHeightScript));
    // A page that answers nonsense gets no room rather than a negative or endless row.
    if (!std::isfinite(height) || height < 0) height = 0;
    measured(text, height);
}

void YouhuiHtmlMeasure::webViewDidFailLoad(WebView& webView, const WebError& error) {
    // A load replaced by the next text's reports as cancelled: that text is still being measured.
    const int text = textOf(webView);
    if (text < 0 || !pending_[text] || error.code == kWebErrorCancelled) return;
    measured(text, 0);
}

void YouhuiHtmlMeasure::measured(int text, double height) {
    pending_[text] = false;
    heights_[text] = height;
    auto keep = weak_from_this().lock();
    if (onMeasured_) onMeasured_(!isMeasuring());
}

}  // namespace norvi
