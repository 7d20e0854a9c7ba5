#pragma once
// Internal: forgetting what an earlier run of the toolkit left behind.
namespace b800::detail {
// Ends an off-screen composition left over from an earlier run, releasing its copy.
void reset_alt_screen();
} // namespace b800::detail
