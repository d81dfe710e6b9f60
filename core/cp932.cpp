#include "core/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace tolvan {
namespace {

// One conversion through iconv; stops at the first byte it cannot convert and
// reports how far it got.
struct Converted {
    std::string text;
    std::size_t consumed = 0;
    bool complete = false;
};

Converted Convert(const char* to, const char* from, std::string_view in) {
    Converted result;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return result;
    }
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
        // Flush any shift state.
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    result.text = std::move(out);
    result.consumed = in.size() - inLeft;
    result.complete = rc != static_cast<std::size_t>(-1) && inLeft == 0 ? true : false;
    return result;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    if (utf8.empty()) {
        return std::string();
    }
    Converted encoded = Convert("CP932", "UTF-8", utf8);
    if (!encoded.complete) {
        return std::nullopt;
    }
    // glibc quietly maps some characters to near matches (〜 to ～, ¥ to \):
    // only a round trip tells that the text is stored as it is.
    Converted back = Convert("UTF-8", "CP932", encoded.text);
    if (!back.complete || back.text != utf8) {
        return std::nullopt;
    }
    return std::move(encoded.text);
}

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        Converted part = Convert("UTF-8", "CP932", bytes);
        out += part.text;
        if (part.complete) {
            break;
        }
        // Skip one undecodable byte (or a lead byte cut off at the end).
        out += "\xEF\xBF\xBD";
        bytes.remove_prefix(part.consumed + 1);
    }
    return out;
}

std::optional<std::size_t> Cp932Length(std::string_view utf8) {
    auto encoded = Utf8ToCp932(utf8);
    if (!encoded) {
        return std::nullopt;
    }
    return encoded->size();
}

}  // namespace tolvan
