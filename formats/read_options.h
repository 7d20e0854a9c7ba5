#pragma once
// What the caller of a reader may say about a file that does not say it itself.
namespace b800::formats {

struct read_options {
    // The width of ANSI art or binary text without a SAUCE record that gives one; 0 for the
    // art scene's convention (80 columns for ANSI art, 160 for binary text).
    int width = 0;
};

} // namespace b800::formats
