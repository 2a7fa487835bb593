#include "console/prompter.hpp"

#include "console/number_read.hpp"
namespace console {
bool Prompter::flush() {
    return std::fflush(out_) == 0;
}
void Prompter::report(std::string_view message, std::string_view detail) {
    std::fflush(out_);
    std::fprintf(err_, "%.*s%.*s\n", int(message.size()), message.data(), int(detail.size()),
                 detail.data());
}
std::optional<int> Prompter::askInt(std::string_view prompt) {
    std::fwrite(prompt.data(), 1, prompt.size(), out_);
    std::fflush(out_);
    auto r = scanInt(in_);
    if (r.status != ReadStatus::ok) return std::nullopt;
    return r.value;
}
std::optional<float> Prompter::askFloat(std::string_view prompt) {
    std::fwrite(prompt.data(), 1, prompt.size(), out_);
    std::fflush(out_);
    auto r = scanFloat(in_);
    if (r.status != ReadStatus::ok) return std::nullopt;
    return r.value;
}
}  // namespace console
