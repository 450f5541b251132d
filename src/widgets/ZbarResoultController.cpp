/*
 * Builds the result screen in code: a white root the size of the main screen, holding a read-only
 * text view inset by 10 points. viewDidLoad then sets the title and fills the text view with the
 * stored result string.
 */
#include "widgets/ZbarResoultController.h"

#include "platform/graphics/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace norvi {

void ZbarResoultController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    auto text = std::make_shared<TextView>(Rect(10, 10, bounds.width() - 20, bounds.height() - 20));
    text->setFont(Font::systemFont(15));
    text->setEditable(false);
    root->addSubview(text);
    resoultText_ = text;
    setView(root);
}

void ZbarResoultController::viewDidLoad() {
    navigationItem().setTitle(std::string("扫描结果"));
    if (auto text = resoultText()) text->setText(resoultStr_);
}

}  // namespace norvi
