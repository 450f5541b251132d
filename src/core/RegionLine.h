/*
 * Holds five texts of a row, each read through a const reference and set by value, the argument
 * moved into its member.
 */
#pragma once

#include <string>

namespace norvi {

// One row of the delivery region table `region_conf`.
class RegionLine {
public:
    const std::string& id() const { return id_; }
    void setId(std::string v) { id_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& pid() const { return pid_; }
    void setPid(std::string v) { pid_ = std::move(v); }
    const std::string& postcode() const { return postcode_; }
    void setPostcode(std::string v) { postcode_ = std::move(v); }
    const std::string& py() const { return py_; }
    void setPy(std::string v) { py_ = std::move(v); }

private:
    // All start empty; no setter checks its value, so any text is kept as given.
    std::string id_, name_, pid_, postcode_, py_;
};

}  // namespace norvi
