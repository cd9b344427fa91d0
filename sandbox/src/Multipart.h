#pragma once

#include <map>
#include <string>

namespace sandbox {

struct FormPart {
    std::string filename;
    std::string contentType;
    std::string content;
};

/// Splits a multipart/form-data body into its parts by name. The boundary comes from the
/// content type when it names one, otherwise from the body's first line: the client may send
/// the form under its usual "Application/json" content type.
std::map<std::string, FormPart> parseMultipart(const std::string &contentType, const std::string &body);

} // namespace sandbox
