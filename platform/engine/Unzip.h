// Unpacking of memory blocks packed as zlib streams (the compiled fonts' glyph strips).
#pragma once

// Unpacks `packedSize` bytes into `output`, whose room is *outputSize on entry; on return
// *outputSize holds the bytes produced. Answers 0 on success, -1 for bad arguments, -2 for
// damaged data, -3 when the output does not fit in the room given (what fitted is kept
// and counted).
int Desenzipa_MEM_MEM(const void* packed, int packedSize, void* output, int* outputSize);
