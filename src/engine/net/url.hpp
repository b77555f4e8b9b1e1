#pragma once

#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// As for a form field: a space becomes '+', and all but letters, digits and -._~*() become %xx.
std::string EscapeUrl(std::string_view text);

/// The reverse. A '%' without two hexadecimal digits stays as it is.
std::string UnescapeUrl(std::string_view text);

/// What stands before "://", in lower case; empty when there is none.
std::string SchemeOf(std::string_view url);

/// What follows "://"; all of it when there is no scheme.
std::string_view WithoutScheme(std::string_view url);

}  // namespace jigsaw::inline engine
