#pragma once
// Code page 932 (Windows Shift-JIS) at the file boundary. Inside the program
// texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

// Encodes UTF-8 text as CP932; nullopt when some character has no exact
// CP932 form (the C library would otherwise store a look-alike).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Decodes CP932 bytes; a byte sequence that is not valid CP932 becomes
// U+FFFD and decoding goes on with the next byte.
std::string Cp932ToUtf8(std::string_view bytes);

// Number of CP932 bytes of a UTF-8 text, or nullopt when it cannot be stored.
std::optional<std::size_t> Cp932Length(std::string_view utf8);

}  // namespace tolvan
