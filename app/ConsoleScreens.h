#pragma once

#include <memory>
#include <string>

namespace norvi {

class ViewController;

// The screens the console can open by class name with `screen NAME`: those no road of the sample data reaches
// yet, each made as its opener makes it.
class ConsoleScreens {
public:
    // Nothing for a name not in the table.
    static std::shared_ptr<ViewController> make(const std::string& name);
    // The names in the table, comma-separated, for messages.
    static std::string names();
};

}  // namespace norvi
