// Typing a dialogue into a session, waiting for each prompt first; transcripts from pieces.
#include "tests/e2e/dialogue.hpp"

#include <utility>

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
        // The failure is returned before anything is typed for this step, so the session is left
        // at the prompt that did not show.
        if (!shown) return shown;
        session.type(step.typed);
    }
    return testing::AssertionSuccess();
}

Session runSession(Program program, std::initializer_list<Step> steps, Setup setup) {
    PtySession session{program, std::move(setup)};
    Session result;
    result.played = play(session, steps);
    // finish is called only after a full dialogue, so its result cannot replace the message of a
    // prompt that failed to show; the exit and the transcript are taken either way.
    if (result.played) result.played = session.finish();
    result.exit = session.exit();
    result.transcript = session.transcript();
    return result;
}

}  // namespace e2e
