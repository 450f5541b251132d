#pragma once

#include <memory>
#include <string>

namespace norvi {

class ProgressHUD;
class View;

// The progress overlay an account form shows over its view while one of its requests is out. A new one
// takes the place of one still shown; it hides when the reply, or the failure, arrives, and is dropped
// once hidden.
class FormOverlay {
public:
    void show(const std::shared_ptr<View>& view, const std::string& label = {});
    void hide();
    bool isShown() const;

private:
    std::weak_ptr<ProgressHUD> hud_;
};

}  // namespace norvi
