#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace norvi {

class AlertView;
class View;

// One place for talking to the user: system alerts, self-hiding notes over a view, queued confirmations.
// Main thread only.
class NorviMessage {
public:
    using Block = std::function<void()>;

    // A system alert titled "温馨提示" with the message and one button "知道了" that only closes it.
    static void alert(const std::string& message);
    // A text note over the view (no spinner, 12-point margin), hidden after 2 seconds.
    static void alertMesssageNoBtn(const std::string& message, const std::shared_ptr<View>& view);
    // The same note, hidden after the given whole number of seconds (0 or less: at once).
    static void alertMesssageNoBtn(const std::string& message, const std::shared_ptr<View>& view,
                                   std::int32_t afterDelay);
    // A queued alert with the message and one button "确定" that only closes it.
    static void alertOneBtn(const std::string& message);
    // A queued confirmation: "取消" runs no, "确定" runs yes (each when given); either closes it. Answers
    // the alert, so a caller can close it from code when the question no longer stands.
    static std::shared_ptr<AlertView> alertYesAndNO(const std::string& message, Block yesBlock, Block noBlock);
};

}  // namespace norvi
