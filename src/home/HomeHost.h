#pragma once

#include <memory>

namespace norvi {

class Advs;
class ViewController;

// What a home section may ask of the page: open a link or a screen, and show the rows again.
class HomeHost {
public:
    virtual ~HomeHost() = default;

    // A link of an advert, a category tile or the topic block, through the link router.
    virtual void didSelect(const Advs& link) = 0;
    // A detail or list screen a row leads to; nothing opens nothing.
    virtual void openScreen(const std::shared_ptr<ViewController>& screen) = 0;
    // The topic page has loaded at this height: the rows are measured again.
    virtual void topicMeasured(float height) = 0;
    // An advert picture changed the area's height.
    virtual void reloadRows() = 0;
};

}  // namespace norvi
