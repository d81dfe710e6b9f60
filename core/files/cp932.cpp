#include "core/files/cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // One pass with one conversion state: a byte that does not start a
    // valid character becomes U+FFFD and the conversion goes on after it,
    // so any input costs time in proportion to its length. The input is
    // handed over in windows of a few kilobytes, so that no single call
    // (nor a checking tool around it) looks at more than that.
    constexpr std::size_t kWindow = 4096;
    std::string out;
    if (bytes.empty()) return out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    // Every CP932 byte gives at most three UTF-8 bytes (U+FFFD included).
    out.resize(bytes.size() * 3 + 16);
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    while (inLeft > 0) {
        std::size_t window = std::min(inLeft, kWindow);
        char* windowPtr = const_cast<char*>(in);
        std::size_t windowLeft = window;
        std::size_t outLeft = window * 3 + 16;
        const std::size_t rc = iconv(cd, &windowPtr, &windowLeft, &outPtr, &outLeft);
        const std::size_t consumed = window - windowLeft;
        in += consumed;
        inLeft -= consumed;
        if (rc != static_cast<std::size_t>(-1)) continue;
        // A lead byte cut off by the window: the next window starts with it.
        if (errno == EINVAL && windowLeft < inLeft) continue;
        if (errno == E2BIG) break;  // cannot happen with the room given; stop rather than loop
        // EILSEQ: an undecodable byte; EINVAL at the very end: a lead byte
        // cut off.
        std::memcpy(outPtr, "\xEF\xBF\xBD", 3);
        outPtr += 3;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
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
