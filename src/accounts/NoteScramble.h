#pragma once
// Player notes are kept scrambled in PlayerData.db, so that the file does not
// show them in plain text to whoever opens it: each byte of the note's UTF-8
// text is combined (exclusive or) with a mask that depends only on its
// position, and the result is written in Base64 with CR LF after every 76
// characters. This hides, it does not encrypt: anyone with this code reads
// the notes back. Any thread.
#include <string>
#include <string_view>

namespace q7 {

// "" stays "".
std::string NoteEncrypt(std::string_view note);
// "" stays ""; a text that is not Base64 gives "", bytes that are not UTF-8
// come back with replacement characters.
std::string NoteDecrypt(std::string_view scrambled);

}  // namespace q7
