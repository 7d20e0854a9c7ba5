#pragma once
// Waiting a while on the host's clock.
namespace b800::pc {

// Returns after `milliseconds` have passed (at once for 0).
void wait_milliseconds(unsigned milliseconds);

} // namespace b800::pc
