// Memory the process freed but still holds. The C library keeps freed blocks for reuse, so after a
// level ends the process stays as large as the two levels it held during the load. Handing the
// free pages back makes the process's size follow what it really uses.
#pragma once

namespace engine {

// Gives free pages of the heap back to the system where the C library allows it (glibc); a no-op
// elsewhere. Takes a few milliseconds for a heap of a hundred megabytes: call it between scenes.
void ReturnFreedMemory();

}  // namespace engine
