#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One file part of a recorded multipart request.
struct RecordedFilePart {
    std::string name;  // the form part name, e.g. "file[]"
    std::string fileName;
    std::string contentType;
    std::size_t size = 0;
    std::string content;
};

// What the server saw of one request.
struct RecordedRequest {
    std::string path;
    int remotePort = 0;                                       // the client's port: equal ports mean a reused connection
    std::string contentType;                                  // the request's Content-Type header
    std::vector<std::pair<std::string, std::string>> fields;  // form fields in the order they came
    std::vector<RecordedFilePart> files;                      // file parts in the order they came
    std::string rType;                                        // the r_type field ("" when absent)
    std::string iType;                                        // the i_type field ("" when absent)
    bool decoded = false;  // requestData decoded to text that parses as a JSON object
    std::string jsonText;  // the decoded request text (empty when it did not decode)
    std::string ctl;
    std::string act;

    // The decoded request dictionary; an empty object when it did not decode.
    nlohmann::json dict() const;
    // The value of a form field, or nothing when the field is absent.
    std::optional<std::string> field(const std::string& name) const;
};

}  // namespace norvi
