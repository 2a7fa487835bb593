// Everything written to a C stream, read back as one string.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace testing_support {

// A stream whose bytes can be read back at any time. A temporary file rather
// than a memory stream, which Windows' C library lacks.
class Capture {
public:
    Capture() : stream_(std::tmpfile(), &std::fclose) {
        if (!stream_) throw std::runtime_error("no temporary file for the captured output");
    }
    [[nodiscard]] std::FILE* file() const { return stream_.get(); }
    // Everything written so far; writing may go on after it.
    [[nodiscard]] std::string text() const {
        std::FILE* f = stream_.get();
        std::fflush(f);
        const long end = std::ftell(f);
        std::rewind(f);
        std::string all;
        for (int c = 0; (c = std::fgetc(f)) != EOF;) all += static_cast<char>(c);
        std::fseek(f, end, SEEK_SET);
        return all;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_;
};

// Everything written to the stream while `write` runs.
template <class Write>
[[nodiscard]] std::string captured(Write write) {
    const Capture capture;
    write(capture.file());
    return capture.text();
}

}  // namespace testing_support
