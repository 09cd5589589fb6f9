// The factory content blob, built into the binary as read-only data (the assembler includes the
// generator's output file byte for byte), and the function that installs it.
#include "factory/FactoryLibrary.h"

#ifndef VELMORA_FACTORY_BLOB_PATH
 #error "VELMORA_FACTORY_BLOB_PATH names the blob that velmora-factory wrote"
#endif

// Hidden symbols: plug-in binaries export nothing but their entry points.
__asm__ (".pushsection .rodata\n"
         ".balign 16\n"
         ".hidden velmora_factory_blob_begin\n"
         ".hidden velmora_factory_blob_end\n"
         ".globl velmora_factory_blob_begin\n"
         ".globl velmora_factory_blob_end\n"
         "velmora_factory_blob_begin:\n"
         ".incbin \"" VELMORA_FACTORY_BLOB_PATH "\"\n"
         "velmora_factory_blob_end:\n"
         ".popsection\n");

extern "C" const unsigned char velmora_factory_blob_begin[];
extern "C" const unsigned char velmora_factory_blob_end[];

namespace velmora
{
void installFactoryContent()
{
    FactoryLibrary::installEmbedded (velmora_factory_blob_begin, (size_t) (velmora_factory_blob_end - velmora_factory_blob_begin));
}
} // namespace velmora
