// getopt_long over the options both programs share, and the texts of --help and --version.
#include "apps/common/options.hpp"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/messages.hpp"
#include "console/quote.hpp"

namespace options {
namespace {

// Exit status for a command line that cannot be obeyed, as other tools use it.
constexpr int kUsageStatus = 2;

// ':' after '+': a long option without its required argument comes back as ':'.
constexpr char kShortOptions[] = "+:cehsVE";
// The long options without a short letter.
constexpr int kAlong = 256;
constexpr int kWidth = 257;

// The widest line --width takes: far beyond any terminal.
constexpr long kMostColumns = 1'000'000;

// One option a line, so that adding one touches one line.
// clang-format off
constexpr option kLongOptions[] = {{"exact", no_argument, nullptr, 'e'},
                                   {"steps", optional_argument, nullptr, 's'},
                                   {"check", optional_argument, nullptr, 'c'},
                                   {"format", required_argument, nullptr, 'f'},
                                   {"along", required_argument, nullptr, kAlong},
                                   {"eigen", no_argument, nullptr, 'E'},
                                   {"width", required_argument, nullptr, kWidth},
                                   {"help", no_argument, nullptr, 'h'},
                                   {"version", no_argument, nullptr, 'V'},
                                   {nullptr, 0, nullptr, 0}};
// clang-format on

void printHelp(const Usage& usage) {
    std::printf(
        "Usage: %.*s [OPTION]...\n"
        "%.*s\n"
        "\n"
        "  -e, --exact    read entries such as 1/3 or 0.1 as exact fractions and\n"
        "                 print every result exactly, in lowest terms; an entry\n"
        "                 may hold a variable, one letter a matrix (2-x, 3x^2-1,\n"
        "                 (1/2)t, λ), and the results are polynomials in it\n"
        "  -s, --steps[=METHOD]\n"
        "                 show, exactly, how each result is reached (implies\n"
        "                 --exact); METHOD is cofactors (the default), rows or\n"
        "                 sarrus (Sarrus's rule for a 3x3 determinant)\n"
        "  -c, --check[=WHAT]\n"
        "                 after the matrix, ask for your own answers (the\n"
        "                 determinant; kavrel also the adjugate and the inverse;\n"
        "                 Enter alone skips one) and check them: each wrong entry,\n"
        "                 the slip, the working behind it (implies --exact); WHAT\n"
        "                 is answers (the default) or rows: first your row\n"
        "                 operations, each with your matrix after it, replayed\n"
        "                 to find the first wrong step; with --eigen, your\n"
        "                 characteristic polynomial (any letter), eigenvalues\n"
        "                 and eigenvectors, checked after the results\n"
        "      --format=FORMAT\n"
        "                 what standard output carries: text (the default), or a\n"
        "                 write-up of each matrix, its working (with --steps and\n"
        "                 --along), its results and the check of your answers\n"
        "                 (with --check) in latex (a fragment for a document that\n"
        "                 loads amsmath and nothing else) or markdown (math in $$\n"
        "                 blocks, for KaTeX or MathJax); implies --exact, and the\n"
        "                 prompts go to the terminal, or to standard error without\n"
        "                 one\n"
        "      --along=LINE\n"
        "                 expand the determinant along LINE, row1 (the default),\n"
        "                 row2, ..., column1, column2, ... (implies --steps)\n"
        "  -E, --eigen    the characteristic polynomial det(A - λI), the\n"
        "                 eigenvalues exactly with their multiplicities and a\n"
        "                 basis of eigenvectors for each rational one (implies\n"
        "                 --exact; with --steps, the cofactor working of\n"
        "                 det(A - λI) and each row reduction; with --check, your\n"
        "                 answers checked; with --format, all of it as a\n"
        "                 write-up)\n"
        "      --width=N  break the working and the exact results into lines of\n"
        "                 at most N columns (0: never); the terminal's width, or\n"
        "                 COLUMNS, or 80 without this option\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and licence and exit\n"
        "\n"
        "The matrix is read from standard input, the answers to the questions\n"
        "from the terminal. The manual: man %.*s\n"
        "\n"
        "Example: printf '2\\n1 2\\n3 4\\n' | %.*s --steps\n"
        "prints between the matrix and its results, first:\n"
        "  Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
        "    det = 1*C(1,1) + 2*C(1,2)\n"
        "    C(1,1) = +4 = 4\n"
        "    C(1,2) = -3 = -3\n"
        "    det = 1*4 + 2*(-3) = -2\n"
        "with --along=column2 the same along column 2 (det = 2*C(1,2) + 4*C(2,2)),\n"
        "and with --steps=rows the row operations (R2 <- R2 - 3*R1) and each matrix.\n"
        "\n"
        "A check with one slip: printf '3\\n2 0 1\\n1 3 2\\n1 1 2\\n10\\n\\n\\n' | %.*s -c\n"
        "prints before the results:\n"
        "  Your determinant 10: wrong, it is 6.\n"
        "    Slip: your 10 is what row 1's expansion gives with the term 1*C(1,3) taken\n"
        "    with the other sign.\n"
        "    The terms along row 1: 2*C(1,1) + 0*C(1,2) + 1*C(1,3) = 8 + 0 - 2 = 6.\n"
        "\n"
        "A replay with a slip in the second operation:\n"
        "  printf '3\\n2 1 1\\n4 3 3\\n8 7 9\\nR2 <- R2 - 2R1\\n\\nR3 <- R3 - 4R1\\n"
        "%.*s' | %.*s --check=rows\n"
        "prints among the steps:\n"
        "  Step 2, R3 <- R3 - 4*R1: (3,3) yours 13, right 9 - 4*1 = 5\n"
        "\n"
        "Write-up: %.*s --steps --format=latex < m.txt > m.tex gives a fragment to\n"
        "put in a document with \\usepackage{amsmath}; --format=markdown a page of\n"
        "$$ blocks for KaTeX or MathJax. The man page shows how to compile it.\n"
        "\n"
        "Exit status: 0; 1 when the input ended or the output failed; 2 for a\n"
        "command line that cannot be obeyed; 3 when --check found a wrong answer;\n"
        "4 when memory ran short: a matrix from a script, or a check not made.\n",
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.summary.size()), usage.summary.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.replayInput.size()), usage.replayInput.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.program.size()), usage.program.data());
}

void printVersion(const Usage& usage) {
    std::printf(
        "%.*s %s\n"
        "Copyright (c) the kavrel authors.\n"
        "MIT licence (Expat): free to use, copy, change and share; no warranty.\n",
        static_cast<int>(usage.program.size()), usage.program.data(), KAVREL_VERSION);
}

// Prints the help or the version text and writes it out: 0, or 1 after the
// message the dialogue gives for output that cannot be written (a full disk).
int show(void (*print)(const Usage&), const Usage& usage) {
    errno = 0;  // so that a reason found after the writes is theirs
    print(usage);
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%.*s: %.*s%s\n", static_cast<int>(usage.program.size()),
                 usage.program.data(), static_cast<int>(console::message::kCannotWrite.size()),
                 console::message::kCannotWrite.data(), std::strerror(error));
    return 1;
}

// The method named after --steps=, or nothing (after a message) for an unknown one.
std::optional<StepsMethod> stepsMethod(const char* name, std::string_view program) {
    if (name == nullptr || std::strcmp(name, "cofactors") == 0) return StepsMethod::cofactors;
    if (std::strcmp(name, "rows") == 0) return StepsMethod::rows;
    if (std::strcmp(name, "sarrus") == 0) return StepsMethod::sarrus;
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--steps'\n"
                 "Valid arguments are 'cofactors', 'rows' and 'sarrus'.\n",
                 static_cast<int>(program.size()), program.data(),
                 console::printable(name).c_str());
    return std::nullopt;
}

// What --check=WHAT asks for: the answers alone (false) or the row
// operations before them (true); nothing, after a message, for another word.
std::optional<bool> checkRowsOf(const char* what, std::string_view program) {
    if (what == nullptr || std::strcmp(what, "answers") == 0) return false;
    if (std::strcmp(what, "rows") == 0) return true;
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--check'\n"
                 "Valid arguments are 'answers' and 'rows'.\n",
                 static_cast<int>(program.size()), program.data(), what);
    return std::nullopt;
}

// The format named after --format=, or nothing (after a message) for an unknown one.
std::optional<Format> formatNamed(const char* name, std::string_view program) {
    if (std::strcmp(name, "text") == 0) return Format::text;
    if (std::strcmp(name, "latex") == 0) return Format::latex;
    if (std::strcmp(name, "markdown") == 0) return Format::markdown;
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--format'\n"
                 "Valid arguments are 'text', 'latex' and 'markdown'.\n",
                 static_cast<int>(program.size()), program.data(),
                 console::printable(name).c_str());
    return std::nullopt;
}

// A whole number from 1 (or 0) up to kMostColumns written in decimal digits alone.
std::optional<long> countOf(const char* digits, long least) {
    if (digits == nullptr || *digits < '0' || *digits > '9' || std::strlen(digits) > 7)
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    if (*end != '\0' || value < least || value > kMostColumns) return std::nullopt;
    return value;
}

// "row2", "column3": the line of --along, or nothing (after a message).
std::optional<Along> alongOf(const char* text, std::string_view program) {
    const std::string_view word{text};
    for (const bool column : {false, true}) {
        const std::string_view kind = column ? "column" : "row";
        if (word.substr(0, kind.size()) != kind) continue;
        if (const auto k = countOf(text + kind.size(), 1))
            return Along{.column = column, .index = static_cast<int>(*k)};
    }
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--along'\n"
                 "Write rowK or columnK, K a row or column of the matrix: --along=row2.\n",
                 static_cast<int>(program.size()), program.data(),
                 console::printable(text).c_str());
    return std::nullopt;
}

std::optional<std::size_t> widthOf(const char* text, std::string_view program) {
    if (const auto n = countOf(text, 0)) return static_cast<std::size_t>(*n);
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--width'\n"
                 "Write the number of columns, or 0 never to break a line: --width=80.\n",
                 static_cast<int>(program.size()), program.data(),
                 console::printable(text).c_str());
    return std::nullopt;
}

int refuse(const Usage& usage) {
    std::fprintf(stderr, "Try '%.*s --help' for more information.\n",
                 static_cast<int>(usage.program.size()), usage.program.data());
    return kUsageStatus;
}

// The long name of one of our options, by its short letter.
const char* longNameOf(int letter) {
    for (const option& o : kLongOptions)
        if (o.name != nullptr && o.val == letter) return o.name;
    return nullptr;
}

// Says what getopt found wrong, in GNU getopt's words, which getopt itself
// is not left to write: other C libraries word it otherwise, and would name
// the program by its path, and the argument is quoted as typed words are, so
// that an escape sequence given as an option cannot act on the terminal. A long option leaves
// optopt 0 when it is unknown and sets it to the option's letter when it was given an argument.
void nameTheProblem(std::string_view program, char* const* argv, bool missingArgument) {
    const auto named = static_cast<int>(program.size());
    if (missingArgument) {
        const char* name = longNameOf(optopt);
        std::fprintf(stderr, "%.*s: option '--%s' requires an argument\n", named, program.data(),
                     name != nullptr ? name : "");
    } else if (optopt == 0) {
        std::fprintf(stderr, "%.*s: unrecognized option '%s'\n", named, program.data(),
                     console::printable(argv[optind - 1]).c_str());
    } else if (const char* name = longNameOf(optopt)) {
        std::fprintf(stderr, "%.*s: option '--%s' doesn't allow an argument\n", named,
                     program.data(), name);
    } else {
        std::fprintf(stderr, "%.*s: invalid option -- '%s'\n", named, program.data(),
                     console::printable(std::string(1, static_cast<char>(optopt))).c_str());
    }
}

// Whether the argument ends in the option -s or --steps, which take their
// method only when it is joined to them.
bool isBareSteps(std::string_view argument) {
    if (argument == "--steps") return true;
    return argument.size() >= 2 && argument[0] == '-' && argument[1] != '-' &&
           argument.back() == 's';
}

bool isMethodName(std::string_view word) {
    return word == "cofactors" || word == "rows" || word == "sarrus";
}

// "unexpected operand", and the spelling --steps=METHOD when the operand is
// a method written apart from its option.
int refuseOperand(const Usage& usage, char* const* argv, int at) {
    const auto named = static_cast<int>(usage.program.size());
    std::fprintf(stderr, "%.*s: unexpected operand '%s'\n", named, usage.program.data(),
                 console::printable(argv[at]).c_str());
    if (at > 0 && isBareSteps(argv[at - 1]) && isMethodName(argv[at])) {
        std::fprintf(stderr, "To choose the method of the steps, write '--steps=%s'.\n", argv[at]);
    }
    return refuse(usage);
}

// The option --eigen does not take, or nothing: its working is by
// cofactors along row 1, its check judges answers rather than replaying
// row operations, and the check is not written up.
const char* notWithEigen(const Options& options) {
    if (!options.eigen) return nullptr;
    if (options.checkRows) return "--check=rows";
    if (options.check && options.format != Format::text) return "--check' and '--format";
    if (options.along) return "--along";
    if (options.steps == StepsMethod::rows) return "--steps=rows";
    if (options.steps == StepsMethod::sarrus) return "--steps=sarrus";
    return nullptr;
}

// Why the options cannot all be honoured together, or nothing.
std::optional<std::string> conflictOf(const Options& o) {
    if (const char* other = notWithEigen(o))
        return std::string{"option '--eigen' cannot be combined with '"} + other + "'";
    if (o.along && o.steps == StepsMethod::rows)
        return "option '--along' is for the working by cofactors, not rows";
    if (o.along && o.steps == StepsMethod::sarrus)
        return "option '--along' is for the working by cofactors, not Sarrus's rule";
    if (o.width && o.format != Format::text)
        return "option '--width' is for text; a write-up is laid out where it is typeset";
    if (o.width && !o.exact)
        return "option '--width' is for the working and the exact results; add '--exact'";
    return std::nullopt;
}

// --along implies the working by cofactors, the only method it applies to.
// A combination that cannot be honoured is refused before anything is asked.
Parsed finished(const Usage& usage, Options options) {
    if (options.along) {
        if (!options.steps) options.steps = StepsMethod::cofactors;
        options.exact = true;
    }
    if (const auto reason = conflictOf(options)) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(usage.program.size()),
                     usage.program.data(), static_cast<int>(reason->size()), reason->data());
        return {options, refuse(usage)};
    }
    return {options, std::nullopt};
}

}  // namespace

Parsed parse(const Usage& usage, int argc, char** argv) {
    Parsed parsed;
    opterr = 0;
    for (int c = 0; (c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
        switch (c) {
            case 'e':
                parsed.options.exact = true;
                break;
            case 's':
                parsed.options.steps = stepsMethod(optarg, usage.program);
                if (!parsed.options.steps) return {parsed.options, refuse(usage)};
                parsed.options.exact = true;
                break;
            case 'c':
                if (const auto rows = checkRowsOf(optarg, usage.program)) {
                    parsed.options.check = true;
                    parsed.options.checkRows = *rows;
                    parsed.options.exact = true;
                } else {
                    return {parsed.options, refuse(usage)};
                }
                break;
            case 'f':
                if (const auto format = formatNamed(optarg, usage.program)) {
                    parsed.options.format = *format;
                    parsed.options.exact = parsed.options.exact || *format != Format::text;
                } else {
                    return {parsed.options, refuse(usage)};
                }
                break;
            case kAlong:
                parsed.options.along = alongOf(optarg, usage.program);
                if (!parsed.options.along) return {parsed.options, refuse(usage)};
                break;
            case 'E':
                parsed.options.eigen = parsed.options.exact = true;
                break;
            case kWidth:
                parsed.options.width = widthOf(optarg, usage.program);
                if (!parsed.options.width) return {parsed.options, refuse(usage)};
                break;
            case 'h':
                return {parsed.options, show(printHelp, usage)};
            case 'V':
                return {parsed.options, show(printVersion, usage)};
            default:
                nameTheProblem(usage.program, argv, c == ':');
                return {parsed.options, refuse(usage)};
        }
    }
    if (optind < argc) return {parsed.options, refuseOperand(usage, argv, optind)};
    return finished(usage, parsed.options);
}

}  // namespace options
