/* LzmaCompress / LzmaUncompress of the SDK's LzmaLib interface, over LzmaEncode / LzmaDecode. */
#include <stdlib.h>

#include "LzmaDec.h"
#include "LzmaEnc.h"

static void* alloc_block(void* self, size_t size) {
    (void)self;
    /* malloc(0) may return either null or a pointer; this makes the answer null every time. */
    return size == 0 ? NULL : malloc(size);
}

static void free_block(void* self, void* address) {
    (void)self;
    /* A null address, as alloc_block gives for size 0, is harmless to free. */
    free(address);
}

static ISzAlloc allocator = {alloc_block, free_block};

int __stdcall lzma_direct_compress(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                   size_t src_len, unsigned char* out_props, size_t* out_props_size,
                                   int level, unsigned dict_size, int lc, int lp, int pb, int fb,
                                   int num_threads) {
    CLzmaEncProps props;
    /* Has to come before the assignments: it fills every field with a default, including those not
       set below. */
    LzmaEncProps_Init(&props);
    props.level = level;
    props.dictSize = dict_size;
    props.lc = lc;
    props.lp = lp;
    props.pb = pb;
    props.fb = fb;
    props.numThreads = num_threads;
    /* The 0 asks for no end mark, so a reader must keep the unpacked length itself. Both allocator
       arguments, for small and large blocks, share one table. */
    return LzmaEncode(dest, dest_len, src, src_len, &props, out_props, out_props_size, 0, NULL, &allocator,
                      &allocator);
}

int __stdcall lzma_direct_uncompress(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                     size_t* src_len, const unsigned char* props, size_t props_size) {
    ELzmaStatus status;
    /* LZMA_FINISH_ANY lets decoding stop once dest is full. The status is dropped; callers have
       the return code and the two updated lengths. */
    return LzmaDecode(dest, dest_len, src, src_len, props, (unsigned)props_size, LZMA_FINISH_ANY, &status,
                      &allocator);
}
