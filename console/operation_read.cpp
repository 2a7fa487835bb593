// The row operation read: a line split into tokens, its arrow found, each side read as terms,
// and the terms checked against what an elementary operation may be.
#include "console/operation_read.hpp"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "console/exact_read.hpp"
#include "console/line_end.hpp"
#include "console/messages.hpp"
#include "console/operation_tokens.hpp"
#include "console/quote.hpp"

namespace console {
namespace {

using exact::LineOperation;
using exact::Rational;
using Kind = OperationToken::Kind;
using Tokens = std::span<const OperationToken>;

// Lines longer than this are quoted by their start in a refusal.
constexpr std::size_t kQuoted = 80;

// One term of a side: a coefficient times a line.
struct Term {
    // A copy of the token, whose text still points into the line being read.
    OperationToken line;
    Rational coefficient;
};

bool isArrow(Kind k) noexcept {
    return k == Kind::exchange || k == Kind::becomes || k == Kind::into;
}

// The bytes of the line from the first token through the last.
std::string_view spanOf(const OperationToken& first, const OperationToken& last) {
    // Both tokens must view the same line, with first not after last, since the length is a
    // difference of their pointers. The result includes whatever was typed between them.
    return {first.text.data(),
            static_cast<std::size_t>(last.text.data() + last.text.size() - first.text.data())};
}

// Recursive descent over the tokens: run calls statement, which picks exchange or combination, and
// combination reads its side through terms, term and coefficient. A step that fails returns
// nullopt, either after refuse has stored a specific reason or with refusal_ empty, which run
// turns into the general message.
class Parser {
public:
    Parser(std::string_view line, const OperationRules& rules)
        : line_(line), rules_(rules), tokens_(operationTokens(line)) {}

    OperationRead run();

private:
    std::optional<LineOperation> statement();
    std::optional<LineOperation> exchange(Tokens first, Tokens second);
    std::optional<LineOperation> combination(const OperationToken& target, Tokens side);
    std::optional<std::vector<Term>> terms(Tokens side);
    // The readers that take `at` move it past the tokens they use; after a failure its position
    // means nothing, because the whole parse stops.
    std::optional<Term> term(Tokens side, std::size_t& at);
    std::optional<Rational> coefficient(Tokens side, std::size_t& at);
    std::optional<Rational> number(const OperationToken& token);
    std::optional<Rational> quotient(const OperationToken& first, const OperationToken& last,
                                     const Rational& p, const Rational& q);
    bool lineAllowed(const OperationToken& line, const OperationToken& target);
    std::optional<LineOperation> operationOf(const OperationToken& target,
                                             const std::vector<Term>& all);

    // Sets the refusal: the reason, `quoted` (the whole line unless said), and what was expected.
    std::nullopt_t refuse(std::string_view reason, std::string_view expected,
                          std::string_view quoted = {});
    std::nullopt_t notOperation();

    std::string_view line_;
    OperationRules rules_;
    std::vector<OperationToken> tokens_;
    std::string refusal_;
};

std::nullopt_t Parser::refuse(std::string_view reason, std::string_view expected,
                              std::string_view quoted) {
    // Only the quotation is cut to kQuoted bytes; the dots added below show that the line went on.
    // When a part is quoted, the line follows it as context.
    const std::string_view whole = line_.substr(0, kQuoted);
    refusal_ = std::string{reason} + printable(quoted.empty() ? whole : quoted);
    if (!quoted.empty()) refusal_ += std::string{message::kCoefficientIn} + printable(whole);
    if (line_.size() > kQuoted) refusal_ += "...";
    refusal_ += "\n";
    refusal_ += expected;
    // Returning nullopt lets a caller of any optional type refuse and leave in one statement.
    return std::nullopt;
}

std::nullopt_t Parser::notOperation() {
    return refuse(message::kNotOperation, rules_.columnsAllowed
                                              ? message::kOperationFormsWithColumns
                                              : message::kOperationForms);
}

OperationRead Parser::run() {
    if (line_.size() > kOperationLineLimit) {
        (void)refuse(message::kOperationTooLong, message::kOperationForms);
        return {std::nullopt, std::move(refusal_)};
    }
    auto operation = statement();
    // An empty refusal_ means that the shape of the line was not recognised. A reason set deeper
    // down is more precise and must not be overwritten.
    if (!operation && refusal_.empty()) (void)notOperation();
    return {std::move(operation), std::move(refusal_)};
}

std::optional<LineOperation> Parser::statement() {
    const Tokens all{tokens_};
    if (!all.empty() && all[0].kind == Kind::swap) {
        Tokens rest = all.subspan(1);
        // After the swap word come two lines with or without a comma between them; other token
        // counts are not recognised.
        if (rest.size() == 3 && rest[1].kind == Kind::comma)
            return exchange(rest.subspan(0, 1), rest.subspan(2));
        if (rest.size() == 2) return exchange(rest.subspan(0, 1), rest.subspan(1));
        return std::nullopt;
    }
    // Exactly one arrow is accepted, because it alone separates the target from the terms.
    const auto arrow = std::ranges::find_if(all, [](const auto& t) { return isArrow(t.kind); });
    if (arrow == all.end() ||
        std::any_of(arrow + 1, all.end(), [](const auto& t) { return isArrow(t.kind); }))
        return std::nullopt;
    const auto at = static_cast<std::size_t>(arrow - all.begin());
    const Tokens left = all.subspan(0, at);
    const Tokens right = all.subspan(at + 1);
    const auto lone = [](Tokens side) { return side.size() == 1 && side[0].kind == Kind::line; };
    if (arrow->kind == Kind::exchange) return exchange(left, right);
    // An "into" arrow has its target on the right, but if the right side is not a single line the
    // target may still stand on the left, as with "becomes". When both sides are single lines, the
    // right one is the target.
    if (arrow->kind == Kind::into && lone(right)) return combination(right[0], left);
    if (lone(left)) return combination(left[0], right);
    return std::nullopt;
}

std::optional<LineOperation> Parser::exchange(Tokens first, Tokens second) {
    if (first.size() != 1 || second.size() != 1 || first[0].kind != Kind::line ||
        second[0].kind != Kind::line)
        return std::nullopt;
    // The first line is compared with itself, which leaves only the column permission and the
    // range to check; the second must also be of the first one's kind.
    if (!lineAllowed(first[0], first[0]) || !lineAllowed(second[0], first[0])) return std::nullopt;
    if (first[0].index == second[0].index)
        return refuse(message::kSameLineExchanged, message::kTwoLines);
    return LineOperation{.kind = LineOperation::Kind::exchange,
                         .columns = first[0].column,
                         .target = static_cast<int>(first[0].index),
                         .other = static_cast<int>(second[0].index)};
}

std::optional<LineOperation> Parser::combination(const OperationToken& target, Tokens side) {
    if (!lineAllowed(target, target)) return std::nullopt;
    auto all = terms(side);
    if (!all) return std::nullopt;
    // Every line is checked before operationOf runs, so the indexes it narrows to int lie between
    // 1 and the order.
    for (const Term& t : *all)
        if (!lineAllowed(t.line, target)) return std::nullopt;
    return operationOf(target, *all);
}

// The terms added up line by line: the target's own multiple, and at most one other line's.
std::optional<LineOperation> Parser::operationOf(const OperationToken& target,
                                                 const std::vector<Term>& all) {
    LineOperation op{.columns = target.column, .target = static_cast<int>(target.index), .keep = 0};
    std::vector<std::pair<int, Rational>> others;
    for (const Term& t : all) {
        const auto index = static_cast<int>(t.line.index);
        if (index == op.target) {
            op.keep += t.coefficient;
            continue;
        }
        auto same = std::ranges::find_if(others, [&](const auto& o) { return o.first == index; });
        if (same == others.end())
            others.emplace_back(index, t.coefficient);
        else
            same->second += t.coefficient;
    }
    // Lines that cancel out must go before the count: "R1 + R3 - R3 + 2R2" has only one other line
    // left.
    std::erase_if(others, [](const auto& o) { return exact::isZero(o.second); });
    if (others.size() > 1) return refuse(message::kTwoOtherLines, message::kOneLineAtATime);
    // A zero multiple would replace the line by something that no longer contains it, so the
    // operation could not be undone.
    if (exact::isZero(op.keep)) return refuse(message::kLineNotKept, message::kKeepTheLine);
    if (!others.empty()) {
        op.other = others[0].first;
        // With no other line left and keep other than 1, the operation is a plain scaling, and
        // other and add keep their defaults. Keep 1 with nothing added is refused.
        op.add = others[0].second;
    } else if (op.keep == 1) {
        return refuse(message::kChangesNothing, message::kChangeSomething);
    }
    return op;
}

bool Parser::lineAllowed(const OperationToken& line, const OperationToken& target) {
    // The kinds are compared first, so a mix of rows and columns is reported as a mix even where
    // column operations are not permitted.
    if (line.column != target.column) {
        (void)refuse(message::kMixedLines, message::kOneKindOfLine);
        return false;
    }
    if (line.column && !rules_.columnsAllowed) {
        (void)refuse(message::kNoColumnOperations, message::kUseRowOperations);
        return false;
    }
    // Lines are numbered from 1, so with order 3 both 0 and 4 are refused.
    if (line.index >= 1 && line.index <= rules_.order) return true;
    const std::string reason = std::string{message::kNoSuchLine} +
                               (line.column ? "column " : "row ") + std::to_string(line.index) +
                               " in a matrix of order " + std::to_string(rules_.order) + ": ";
    (void)refuse(reason, message::kNumberLines);
    return false;
}

std::optional<std::vector<Term>> Parser::terms(Tokens side) {
    std::vector<Term> all;
    std::size_t at = 0;
    while (at < side.size()) {
        auto t = term(side, at);
        if (!t) return std::nullopt;
        all.push_back(std::move(*t));
    }
    // An arrow with nothing on this side has no terms and is not an operation.
    if (all.empty()) return std::nullopt;
    return all;
}

// [+|-] [coefficient [*]] line [(*|/) coefficient]; after the first term the sign is needed.
std::optional<Term> Parser::term(Tokens side, std::size_t& at) {
    // For "-2*R3/4" the sign gives -1, the prefix makes it -2, and the division after the line
    // makes it -1/2.
    Rational sign = 1;
    if (side[at].kind == Kind::plus || side[at].kind == Kind::minus) {
        if (side[at].kind == Kind::minus) sign = -1;
        // A sign must be followed by something; this also keeps the next look at side[at] in
        // range.
        if (++at == side.size()) return std::nullopt;
    } else if (at > 0) {
        return std::nullopt;
    }
    // Without a written coefficient the sign alone counts, so "-R2" has coefficient -1.
    Rational c = sign;
    if (side[at].kind == Kind::number || side[at].kind == Kind::open) {
        auto prefix = coefficient(side, at);
        if (!prefix) return std::nullopt;
        c *= *prefix;
        // The '*' is optional, so "2R1" and "2*R1" give the same term.
        if (at < side.size() && side[at].kind == Kind::times) ++at;
    }
    if (at == side.size() || side[at].kind != Kind::line) return std::nullopt;
    const OperationToken& line = side[at++];
    // Needs a token after the operator, because coefficient reads side[at] at once. A trailing
    // operator is left over and then fails as the start of the next term.
    if (at + 1 < side.size() && (side[at].kind == Kind::times || side[at].kind == Kind::slash)) {
        const bool divided = side[at++].kind == Kind::slash;
        auto suffix = coefficient(side, at);
        if (!suffix) return std::nullopt;
        // The divisor is tested before it is used, and the refusal quotes from the line through
        // the last token of the divisor.
        if (divided && exact::isZero(*suffix))
            return refuse(message::kDivisionByZero, message::kCoefficientForms,
                          spanOf(line, side[at - 1]));
        if (divided)
            c /= *suffix;
        else
            c *= *suffix;
    }
    return Term{.line = line, .coefficient = std::move(c)};
}

// number [/ number], or the same in parentheses with a sign before it.
std::optional<Rational> Parser::coefficient(Tokens side, std::size_t& at) {
    // The caller makes sure that a token stands at `at`. A sign is read only inside the
    // parentheses, so "(-1/2)" is taken here, while a sign outside them belongs to term.
    const bool parenthesised = side[at].kind == Kind::open;
    if (parenthesised && ++at == side.size()) return std::nullopt;
    Rational sign = 1;
    if (parenthesised && side[at].kind == Kind::minus && ++at < side.size()) sign = -1;
    if (at == side.size() || side[at].kind != Kind::number) return std::nullopt;
    const OperationToken& first = side[at];
    auto value = number(side[at++]);
    if (!value) return std::nullopt;
    // The slash is taken only when a number follows it; otherwise it stays for the caller.
    if (at + 1 < side.size() && side[at].kind == Kind::slash && side[at + 1].kind == Kind::number) {
        auto below = number(side[at + 1]);
        if (!below) return std::nullopt;
        value = quotient(first, side[at + 1], *value, *below);
        at += 2;
        if (!value) return std::nullopt;
    }
    if (parenthesised) {
        // An opened parenthesis must close right after the number or fraction, so "(1/2 R1)" is
        // not a coefficient.
        if (at == side.size() || side[at].kind != Kind::close) return std::nullopt;
        ++at;
    }
    // The sign applies to the whole fraction: "(-3/4)" is read as 3/4 and then negated.
    return Rational{sign * *value};
}

std::optional<Rational> Parser::quotient(const OperationToken& first, const OperationToken& last,
                                         const Rational& p, const Rational& q) {
    if (exact::isZero(q))
        return refuse(message::kDivisionByZero, message::kCoefficientForms, spanOf(first, last));
    return Rational{p / q};
}

// One word through the exact read, so that a coefficient takes every form an entry takes.
std::optional<Rational> Parser::number(const OperationToken& token) {
    // The token gets an input of its own, so the read ends where the token does and cannot run on
    // into the rest of the line.
    Input in = Input::fromText(std::string{token.text});
    NumberRead<Rational> read = scanRational(in);
    if (read.status == ReadStatus::ok) return std::move(read.value);
    return refuse(messageFor(read.status), message::kCoefficientForms, token.text);
}

}  // namespace

OperationRead readOperation(std::string_view line, const OperationRules& rules) {
    // The parser lives only for this call, and the refusal it returns is a string of its own.
    return Parser{line, rules}.run();
}

NumberRead<std::string> scanOperationLine(Input& in) {
    skipLineBlanks(in);
    // End of input before any text is the one status other than ok; whether the line is an
    // operation is left to readOperation.
    if (in.peek() == Input::kEnd) return {ReadStatus::ended, {}, {}};
    std::string line;
    for (int c = in.peek(); c != Input::kEnd && c != '\n'; c = in.peek()) {
        // Bytes beyond the limit are consumed but not stored, which bounds the memory. One byte
        // more than the limit is kept, because run compares the size with the limit.
        if (line.size() <= kOperationLineLimit) line += static_cast<char>(c);
        in.consume();
    }
    // The break is consumed only after some text was kept; if the read stands at a line break, the
    // result is empty and the break stays in the input.
    if (!line.empty() && in.peek() == '\n') in.consume();
    // Trimming also removes the '\r' that lines ending in "\r\n" leave behind.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return {ReadStatus::ok, std::move(line), {}};
}

}  // namespace console
