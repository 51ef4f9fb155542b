// Prints the frame's layout as a script library for the page, so the page
// reads every item by the offsets the packer writes by: run at build time.
#include <cstdio>

#include "engine/web/frame_layout.h"

namespace {

using namespace engine::web::frame;

// Expects the name Layout to be in scope at the point of use. A field x at offset 1 prints as ",
// x: 1", so the page sees the same field names as the C++ code.
#define QUARTET_PRINT_FIELD(name) std::printf(", %s: %d", #name, static_cast<int>(Layout::name));

// FIELDS is itself a macro that applies the one it is given to each field. The braces give every
// item its own scope, so Layout can name a different type each time.
#define QUARTET_PRINT_ITEM(Name, codeValue, FIELDS)                                             \
    {                                                                                           \
        using Layout = Name;                                                                    \
        std::printf("    %s: { code: %d, size: %d", #Name, Layout::kCode, static_cast<int>(Layout::size)); \
        FIELDS(QUARTET_PRINT_FIELD)                                                             \
        std::printf(" },\n");                                                                   \
    }

void printItems() { QUARTET_FRAME_ITEMS(QUARTET_PRINT_ITEM) }

// Printed apart from the items because a run has a size but no code.
void printRun() {
    using Layout = Run;
    std::printf("    Run: { size: %d", static_cast<int>(Layout::size));
    QUARTET_FRAME_RUN(QUARTET_PRINT_FIELD)
    std::printf(" }\n");
}

}  // namespace

int main() {
    std::printf("// Made at build time from frame_layout.h by write_frame_layout.cpp; not to be edited.\n");
    std::printf("// Each item's code, its size in numbers and the offset of each field.\n\n");
    // The leading $ makes Emscripten define the object under its plain name, without the
    // underscore that C symbols get.
    std::printf("var LibraryQuartetFrameLayout = {\n  $QWFrame: {\n");
    printItems();
    printRun();
    std::printf("  }\n};\n\nmergeInto(LibraryManager.library, LibraryQuartetFrameLayout);\n");
    return 0;
}
