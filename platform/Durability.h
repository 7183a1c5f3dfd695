// Whether a file put in place must already be on the disk. Either way a
// reader sees the old file or the whole new one while the system runs; only
// Synced keeps that true across a power failure on every file system, and it
// waits for the disk to do so. The only copy of something (a file replaced
// by its own conversion, a settings file) is synced; a file that can be made
// again from one left intact (an output written beside its input) need not be.
#pragma once

namespace platform {

enum class Durability { Synced, Unsynced };

}  // namespace platform
