// Embedded resources: the pictures, sounds and browser-client files that are
// compiled into the executable (resources/CMakeLists.txt lists them), looked
// up by name. Names are case-insensitive: "seat" finds "Seat".
//
// Names: a picture is its file name without extension ("Cards1", "QLTable",
// "Loader"); a sound is its capitalised base name and extension ("BeepOgg",
// "PotMp3"); the client files are "ClientHtm", "PokerMinJs", "PokerMinCss",
// "JQueryMinJs" and "Manifest".
//
// The bytes live in the program's read-only data for the whole run: spans
// stay valid forever, need no locking and are never copied. Every file is
// followed by one zero byte that the span does not count.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace q7 {

// The bytes of the resource called name (ASCII letters compared without case).
// A resource that does not exist gives a span whose data() is nullptr; an
// existing one always has a non-null data(), even when empty.
// Any thread.
std::span<const std::uint8_t> FindResource(std::string_view name);

// True when a resource of that name exists. Any thread.
bool HasResource(std::string_view name);

// Every resource name, in its own spelling, sorted without regard to case.
// Any thread.
std::span<const std::string_view> ResourceNames();

}  // namespace q7
