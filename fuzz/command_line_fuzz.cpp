// The desktop game's command line: NUL bytes split the input into arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"quartet"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // The last argument needs no closing NUL, so an input without any NUL still gives one argument
    // after the program name.
    words.push_back(word);
    std::vector<const char*> argv;
    // Taken only once words is complete, since growing the vector could move the strings and leave
    // these pointers dangling.
    for (const std::string& w : words) argv.push_back(w.c_str());
    // Ends the array as main's argv does; the count passed below leaves it out.
    argv.push_back(nullptr);

    quartet::app::Options options;
    std::string error;
    const bool ok = quartet::app::parseCommandLine(static_cast<int>(words.size()), argv.data(), options, error);
    // Success and an error message must exclude each other, and failure must come with a message.
    if (ok != error.empty()) std::abort();
    if (ok) {
        if (options.width < 120 || options.width > 8192 || options.height < 120 || options.height > 8192) std::abort();
        if (options.frames < 0 || options.scene < 0) std::abort();
    }
    return 0;
}
