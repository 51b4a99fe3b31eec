#pragma once

namespace engine {

// Hands memory the program has freed back to the system. glibc keeps freed blocks of the
// size of a picture for reuse, so without this a process that made and dropped many large
// textures stays as large as its busiest moment. Does nothing where the allocator has no
// such call.
void ReturnFreedMemory();

}  // namespace engine
