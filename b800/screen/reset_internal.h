#pragma once
// Internal: ends an off-screen composition left over from an earlier run, releasing its copy.
namespace b800::detail {
void reset_alt_screen();
} // namespace b800::detail
