#pragma once

#include <memory>
#include <string>
#include <vector>

namespace norvi {

class ViewController;

// The screens the console's `screen NAME` opens: those that no road through the sample data reaches, made
// as their one opener would make them.
class ConsoleScreens {
public:
    // A new screen of the named class; nothing for a name not in the table.
    static std::shared_ptr<ViewController> make(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace norvi
