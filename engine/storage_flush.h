#pragma once

namespace engine {

// Makes what was just written survive the program. On the desktop the write's own fsync has
// done that; in a browser the files live in memory until they are copied to its storage.
void FlushToStorage();

}  // namespace engine
