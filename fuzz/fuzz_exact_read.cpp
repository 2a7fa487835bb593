// Fuzz target: the exact read on arbitrary bytes, word by word against its literal reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/exact_read_reference.hpp"

// Every word must be read whole, with the reference's status and value;
// an accepted word must end where the word ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    if (const std::optional<std::string> differs = exact::reference::disagreement(text)) {
        std::fprintf(stderr, "exact read and reference differ at %s\n", differs->c_str());
        std::abort();
    }
    return 0;
}
