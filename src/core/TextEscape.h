#pragma once
// Escapes for the places text goes besides JSON: JavaScript inside an HTML
// page, XML files and messages, URLs and form posts, and file names built
// from game or table names. All pure; any thread; never throw.
#include <string>
#include <string_view>

namespace q7 {

// Text for inside a double-quoted JavaScript string in an HTML script
// element: "<", ">", "&" and the double quote as \x3C \x3E \x26 \x22, the
// backslash doubled, line breaks, tabs and other control characters, U+2028
// and U+2029 as escapes, so no value can end the string or the script.
std::string JSEscape(std::string_view text);
// The same with the double quotes around it.
std::string JSStringLiteral(std::string_view text);

// "<" ">" "&" "\"" LF CR as &lt; &gt; &amp; &quot; &#10; &#13; (apostrophes stay).
std::string XMLEscape(std::string_view text);
// "&", "<", ">" and the double quote as character entities, for text inside
// an HTML page (line breaks stay).
std::string HTMLEscape(std::string_view text);
// Replaces &lt; &gt; &amp; &apos; &quot; &#10; &#13; (any case) by their
// characters in a single pass, so XMLUnescape(XMLEscape(t)) == t for any t.
std::string XMLUnescape(std::string_view text);

// Every byte that is not a letter, digit or one of ! ' ( ) * - . _ ~ as "%"
// and two upper-case hex digits (so a blank is %20, "é" is %C3%A9).
std::string URLEncode(std::string_view text);
// Form and query decoding: "+" is a blank, "%" + two hex digits that byte
// ("?" when they are not hex digits, and for a "%" too close to the end);
// the result is made valid UTF-8 (a malformed byte becomes U+FFFD).
std::string URLDecode(std::string_view text);
// The inverse of FileNameEncode: "%" + two hex digits becomes the character
// with that code (U+0000 to U+00FF, written in UTF-8); a "%" not followed by
// two hex digits stays; everything else is copied.
std::string PercentDecode(std::string_view text);
// / \ ? * : | " < > and % as "%" + two upper-case hex digits.
std::string FileNameEncode(std::string_view text);

}  // namespace q7
