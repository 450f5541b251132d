#pragma once

#include <string>

namespace norvi {

// Calling a store from its rows and its detail screen. The number is the server's text: it goes into the
// address percent-escaped, so blanks, "?", "#", "/" or ";" in it neither break the address nor add to what
// it asks of the phone.
class PhoneCall {
public:
    static constexpr const char* kNoNumberMessage = "亲，该商家暂时没有添加电话号码哦~";

    // "telprompt:" and the escaped number (the phone asks before it dials); empty for a number without a digit.
    static std::string telpromptAddress(const std::string& number);
    // The phone button: without a number (no digit in it, the empty text included) an alert says the store
    // has none; otherwise the phone is asked to call it.
    static void dial(const std::string& number);
};

}  // namespace norvi
