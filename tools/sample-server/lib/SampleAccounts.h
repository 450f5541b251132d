#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ProtocolRoutes;

// The sample accounts ("user/accounts.json" of the data folder): a member who signs in by name (or e-mail)
// and password and by mobile and SMS code, and a temporary account without a mobile that every QQ or Sina
// sign-in ("synclogin") gives. Sign-in replies carry the account's record; the password the server returns
// (`user_pwd`) is what the client sends back as `pwd` with its later requests.
void installSampleAccountRoutes(ProtocolRoutes& routes, const std::string& dataDir);

// The sign-in status a request shows: 1 when its `email` and `pwd` name a sample account (its name and the
// password that the sign-in returned), else 0 (a guest). A reply file whose `user_login_status` is the text
// "by_user" gets this value; such a file may add a "guest" object whose keys replace the reply's for a guest.
std::int32_t sampleLoginStatus(const std::string& dataDir, const nlohmann::json& request);
void applySampleLoginStatus(const std::string& dataDir, const nlohmann::json& request, nlohmann::json& reply);

}  // namespace norvi
