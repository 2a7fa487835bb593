#include "console/number_read.hpp"

#include <cctype>
#include <cstdlib>
namespace console {
namespace {
std::string word(Input& in) {
    std::string w;
    while (in.peek() != Input::kEnd && !std::isspace(in.peek())) {
        w += static_cast<char>(in.peek());
        in.consume();
    }
    return w;
}
void skipBlanks(Input& in) {
    while (in.peek() != Input::kEnd && std::isspace(in.peek())) in.consume();
}
}  // namespace
NumberRead<int> scanInt(Input& in) {
    skipBlanks(in);
    if (in.peek() == Input::kEnd) return {ReadStatus::ended};
    std::string w = word(in);
    return {ReadStatus::ok, std::atoi(w.c_str()), w};
}
NumberRead<float> scanFloat(Input& in) {
    skipBlanks(in);
    if (in.peek() == Input::kEnd) return {ReadStatus::ended};
    std::string w = word(in);
    return {ReadStatus::ok, std::strtof(w.c_str(), nullptr), w};
}
void dropLine(Input& in) {
    while (in.peek() != Input::kEnd && in.peek() != '\n') in.consume();
    in.consume();
}
}  // namespace console
