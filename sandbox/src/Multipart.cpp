#include "Multipart.h"

#include <algorithm>
#include <cctype>

namespace sandbox {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string boundaryOf(const std::string &contentType, const std::string &body)
{
    const std::string lowered = lower(contentType);
    const auto at = lowered.find("boundary=");
    if (at != std::string::npos) {
        std::string b = contentType.substr(at + 9);
        b = b.substr(0, b.find(';'));
        if (b.size() >= 2 && b.front() == '"' && b.back() == '"')
            b = b.substr(1, b.size() - 2);
        return b;
    }
    if (body.rfind("--", 0) == 0) {
        const auto eol = body.find("\r\n");
        if (eol != std::string::npos)
            return body.substr(2, eol - 2);
    }
    return {};
}

std::string headerParam(const std::string &header, const std::string &name)
{
    const std::string lowered = lower(header);
    std::size_t at = 0;
    while ((at = lowered.find(name + "=", at)) != std::string::npos) {
        // Skip "filename=" when looking for "name=".
        if (at > 0 && std::isalpha(static_cast<unsigned char>(lowered[at - 1]))) {
            at += name.size();
            continue;
        }
        std::size_t start = at + name.size() + 1;
        if (start < header.size() && header[start] == '"') {
            const auto end = header.find('"', start + 1);
            return header.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        }
        const auto end = header.find_first_of("; \r\n", start);
        return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return {};
}

} // namespace

std::map<std::string, FormPart> parseMultipart(const std::string &contentType, const std::string &body)
{
    std::map<std::string, FormPart> parts;
    const std::string boundary = boundaryOf(contentType, body);
    if (boundary.empty())
        return parts;
    const std::string delimiter = "--" + boundary;
    std::size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0)
            break;
        if (body.compare(pos, 2, "\r\n") == 0)
            pos += 2;
        const auto headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos)
            break;
        const std::string headers = body.substr(pos, headersEnd - pos);
        const auto next = body.find("\r\n" + delimiter, headersEnd + 4);
        if (next == std::string::npos)
            break;
        FormPart part;
        part.content = body.substr(headersEnd + 4, next - headersEnd - 4);
        std::string name;
        std::size_t lineStart = 0;
        while (lineStart < headers.size()) {
            auto lineEnd = headers.find("\r\n", lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = headers.size();
            const std::string line = headers.substr(lineStart, lineEnd - lineStart);
            const std::string key = lower(line.substr(0, line.find(':')));
            if (key == "content-disposition") {
                name = headerParam(line, "name");
                part.filename = headerParam(line, "filename");
            } else if (key == "content-type") {
                auto value = line.substr(line.find(':') + 1);
                value.erase(0, value.find_first_not_of(' '));
                part.contentType = value;
            }
            lineStart = lineEnd + 2;
        }
        if (!name.empty())
            parts[name] = std::move(part);
        pos = next + 2;
    }
    return parts;
}

} // namespace sandbox
