// The console's form commands: typing into and clearing the text being edited, turning a picker's wheels
// and choosing photos in an open photo picker.
#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Console.h"
#include "ConsoleText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

namespace {

// Anything that is not a text field is read as a text box, so the view must be one of the two; the
// helpers below make the same cast, and editedInput and shownInputs hand them only views that take
// typing.
const std::string& inputText(View& v) {
    if (auto field = dynamic_cast<TextField*>(&v)) return field->text();
    return static_cast<TextView&>(v).text();
}

// Typing goes through the input's own type call rather than a set of its text, so the input and
// its delegate see the change as they would a keyboard's.
void typeInto(View& v, const std::string& text) {
    if (auto field = dynamic_cast<TextField*>(&v))
        field->type(text);
    else
        static_cast<TextView&>(v).type(text);
}

void deleteOneBackward(View& v) {
    if (auto field = dynamic_cast<TextField*>(&v))
        field->deleteBackward();
    else
        static_cast<TextView&>(v).deleteBackward();
}

// The input of the newest alert that asks for text: the one being edited, else its first.
std::shared_ptr<View> alertInput() {
    // The newest alert is the only one looked at; an alert of the default style has no text
    // fields, so nothing is returned for it.
    auto alert = AlertView::topAlert();
    if (!alert || alert->alertViewStyle() == AlertView::Style::Default) return nullptr;
    // The loop ends at the first index for which textFieldAtIndex gives nothing, so it visits each
    // field of the alert in order and returns the first one editing.
    for (int i = 0; auto field = alert->textFieldAtIndex(i); ++i)
        if (field->isEditing()) return field;
    return alert->textFieldAtIndex(0);
}

// "TextField "请输入收货人姓名"": the input and what a person reads on it.
std::string nameOf(View& v) {
    // An empty text field shows its placeholder, so the name reads as the person sees it; a text
    // box is named by its text alone, which may be empty.
    std::string shown;
    if (auto field = dynamic_cast<TextField*>(&v)) shown = field->text().empty() ? field->placeholder() : field->text();
    if (auto box = dynamic_cast<TextView*>(&v)) shown = box->text();
    return v.className() + " \"" + ConsoleText::cut(shown, 40) + "\"";
}

bool parseIndex(const std::string& text, int& out) {
    // Only plain digits pass: no sign, no spaces. At most six digits, so the largest value,
    // 999999, fits in an int; "7" gives 7, while "-1" and "1234567" are refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return false;
    out = std::atoi(text.c_str());
    return true;
}

}  // namespace

std::vector<std::shared_ptr<View>> Console::shownInputs() const {
    std::vector<std::shared_ptr<View>> inputs;
    auto root = screenView();
    if (!root) return inputs;
    // The callback answers false, so the search never stops early and visits every shown view,
    // keeping each that takes typing in the order findShown walks them.
    ConsoleText::findShown<View>(root, *root, [&](View& v) {
        if (ConsoleText::takesTyping(v)) inputs.push_back(v.shared_from_this());
        return false;
    });
    return inputs;
}

std::shared_ptr<View> Console::editedInput() const {
    // An alert that asks for text wins over whatever the screen's first responder is.
    if (auto inAlert = alertInput()) return inAlert;
    auto responder = View::currentFirstResponder();
    auto root = screenView();
    // A field left editing on a screen that has since gone is not what the person sees.
    if (!responder || !root || !ConsoleText::isShown(*responder, *root) || !ConsoleText::takesTyping(*responder))
        return nullptr;
    return responder;
}

std::string Console::type(const std::string& text) {
    // The empty text is refused here because typing it would change nothing and would fail the
    // check below.
    if (text.empty()) return fail("type: give the text to type (clear empties the text being edited)");
    auto input = editedInput();
    // With nothing being edited, an input is chosen only when it is the single one shown; two or
    // more would make the choice a guess.
    if (!input) {
        auto inputs = shownInputs();
        if (inputs.empty()) return fail("type: no text field or text box is shown");
        if (inputs.size() > 1)
            return fail("type: nothing is being edited and the screen has " + std::to_string(inputs.size()) +
                        " inputs; tap one first (by its placeholder, its text or the label beside it)");
        input = inputs.front();
    }
    // Comparing the text before and after typing is how a refusal shows: if the input or its
    // delegate turns every character down, the text is unchanged and the command fails.
    const std::string before = inputText(*input);
    typeInto(*input, text);
    if (inputText(*input) == before) return fail("type: " + nameOf(*input) + " took none of the text");
    // Success answers with no text at all.
    return "";
}

std::string Console::clear() {
    auto input = editedInput();
    if (!input) return fail("clear: nothing is being edited; tap a text field or text box first");
    // Deleted as a person would, one character at a time, each change put to the delegate.
    while (!inputText(*input).empty()) {
        const std::size_t before = inputText(*input).size();
        deleteOneBackward(*input);
        // The loop stops once a backward delete no longer shortens the text; without this check an
        // input that keeps its text would hold the loop forever.
        if (inputText(*input).size() >= before) return fail("clear: " + nameOf(*input) + " refused to be emptied");
    }
    return "clear: " + nameOf(*input) + " is empty";
}

std::string Console::pick(const std::string& args) {
    std::istringstream in(args);
    std::string columnText, rowText;
    in >> columnText;
    // The rest of the line is the row, so a row's text may hold spaces.
    std::getline(in, rowText);
    // When the rest is all blanks, find_first_not_of gives npos and the min clamps it to the size,
    // which leaves an empty row text; " 2" becomes "2".
    rowText = rowText.substr(std::min(rowText.size(), rowText.find_first_not_of(" \t")));
    int column = 0;
    if (!parseIndex(columnText, column) || rowText.empty())
        return fail("pick: give COLUMN ROW (numbers from 0, or the row's text)");
    auto root = screenView();
    auto picker = root ? ConsoleText::findShown<PickerView>(root, *root, [](PickerView&) { return true; }) : nullptr;
    if (!picker) return fail("pick: no picker is shown");
    const int columns = picker->numberOfComponents();
    if (column >= columns)
        return fail("pick: the picker has no column " + columnText + " (it has " + std::to_string(columns) +
                    (columns == 1 ? ": 0)" : ": 0 to " + std::to_string(columns - 1) + ")"));
    const int rows = picker->numberOfRowsInComponent(column);
    int row = -1;
    // Row text made only of digits is always taken as an index, so "pick 0 12" means row 12, never
    // a row whose title reads "12".
    if (parseIndex(rowText, row)) {
        if (row >= rows)
            return fail("pick: column " + columnText + " has no row " + rowText + " (it has " +
                        (rows == 0 ? std::string("none") : "rows 0 to " + std::to_string(rows - 1)) + ")");
    } else {
        row = -1;
        // The first row whose title matches is chosen; later rows with the same title are never
        // reached by text.
        for (int r = 0; r < rows && row < 0; ++r)
            if (ConsoleText::pickerRowTitle(*picker, r, column) == rowText) row = r;
        if (row < 0)
            return fail("pick: column " + columnText + " has no row reading \"" + ConsoleText::cut(rowText, 80) + "\"");
    }
    picker->spin(row, column);
    return "pick: column " + columnText + " row " + std::to_string(row) + " \"" +
           ConsoleText::cut(ConsoleText::pickerRowTitle(*picker, row, column), 80) + "\"";
}

std::shared_ptr<Image> Console::readPicture(const std::string& given, std::string& problem) const {
    const std::string name = ConsoleText::cut(given, 120);
    // A relative name is joined to fileFolder_ when one is set; an absolute path, or any name when
    // no folder is set, is used as given.
    const std::string path = fileFolder_.empty() || given.front() == '/' ? given : fileFolder_ + "/" + given;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // The stat failure is reported with the system's reason for errno, such as a missing file.
        problem = name + ": " + std::strerror(errno);
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        problem = name + ": is a folder";
        return nullptr;
    }
    // A file is left on disk, as the phone keeps its photos: only the header is read here, and the picture is
    // read as it is decoded (a picked photo on the photo library's workers, at the size it is fitted to). A pipe
    // can be read only once: whole, now.
    auto picture = S_ISREG(info.st_mode) ? Image::fromFileOnDisk(path) : Image::fromFile(path);
    if (!picture) problem = name + ": not a picture this program reads";
    return picture;
}

std::string Console::pickPhoto(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::shared_ptr<Image>> photos;
    // Every file is read before any picker is looked at; the first one that fails ends the command
    // and no photo is chosen.
    for (std::string path; in >> path;) {
        std::string problem;
        auto photo = readPicture(path, problem);
        if (!photo) return fail("pick-photo: " + problem);
        photos.push_back(photo);
    }
    if (photos.empty()) return fail("pick-photo: give one or more picture files");
    auto picker = openPhotoPicker();
    if (!picker) return fail("pick-photo: no photo picker is open");
    const int most = picker->maximumPhotoCount();
    // Choosing more photos than the open picker allows is refused outright rather than cut to its
    // limit.
    if (static_cast<int>(photos.size()) > most)
        return fail("pick-photo: the open picker takes at most " + std::to_string(most) +
                    (most == 1 ? " photo" : " photos"));
    if (!picker->pickPhotos(photos)) return fail("pick-photo: nobody listens to the open picker");
    return "pick-photo: chose " + std::to_string(photos.size()) + (photos.size() == 1 ? " photo" : " photos");
}

}  // namespace norvi
