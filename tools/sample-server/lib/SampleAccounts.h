#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The sample accounts of the shop (SampleShop.h): a member who signs in by name (or e-mail) and password and by
// mobile and SMS code, a temporary account without a mobile that every QQ or Sina sign-in ("synclogin") gives,
// and the members that registering ("user" "doregister") creates, who sign in by their name and password from
// then on. Sign-in replies carry the account's record; the password the server returns (`user_pwd`) is what the
// client sends back as `pwd` with its later requests. "user_center" answers the signed-in account's name and
// balance. Binding a mobile and completing the temporary account change the account for the server's life.
// The picture addresses of "user_center" point at `origin()`.
void installSampleAccountRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                std::function<std::string()> origin);

// The sign-in status a request shows: 1 when its `email` and `pwd` name an account of the shop, else 0 (a
// guest). A reply file whose `user_login_status` is the text "by_user" gets this value; such a file may add a
// "guest" object whose keys replace the reply's for a guest. Both take the shop's lock.
std::int32_t sampleLoginStatus(SampleShop& shop, const nlohmann::json& request);
void applySampleLoginStatus(SampleShop& shop, const nlohmann::json& request, nlohmann::json& reply);

}  // namespace norvi
