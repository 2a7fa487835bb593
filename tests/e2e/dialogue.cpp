// Typing a dialogue into a session, waiting for each prompt first; transcripts from pieces.
#include "tests/e2e/dialogue.hpp"

namespace e2e {

std::string join(std::initializer_list<std::string_view> pieces) {
    std::string all;
    for (const std::string_view piece : pieces) all += piece;
    return all;
}

testing::AssertionResult play(PtySession& session, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        auto shown =
            step.isKey ? session.expectKeyRead(step.awaited) : session.expect(step.awaited);
        if (!shown) return shown;
        session.type(step.typed);
    }
    return testing::AssertionSuccess();
}

}  // namespace e2e
