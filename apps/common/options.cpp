// getopt_long over the options both programs share, and the texts of --help and --version.
#include "apps/common/options.hpp"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/messages.hpp"

namespace options {
namespace {

// Exit status for a command line that cannot be obeyed, as other tools use it.
constexpr int kUsageStatus = 2;

// The ':' after '+' has getopt tell a missing argument (':') from an unknown option ('?').
constexpr char kShortOptions[] = "+:cehsV";
// One option a line, so that adding one touches one line.
// clang-format off
constexpr option kLongOptions[] = {{"exact", no_argument, nullptr, 'e'},
                                   {"steps", optional_argument, nullptr, 's'},
                                   {"check", no_argument, nullptr, 'c'},
                                   {"format", required_argument, nullptr, 'f'},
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
        "                 print every result exactly, in lowest terms\n"
        "  -s, --steps[=METHOD]\n"
        "                 show, exactly, how each result is reached (implies\n"
        "                 --exact); METHOD is cofactors (the default) or rows\n"
        "  -c, --check    after the matrix, ask for your own answers (the\n"
        "                 determinant; kavrel also the adjugate and the inverse;\n"
        "                 Enter alone skips one) and check them: each wrong entry,\n"
        "                 the slip, the working behind it (implies --exact)\n"
        "      --format=FORMAT\n"
        "                 what standard output carries: text (the default), or a\n"
        "                 write-up of each matrix, its working (with --steps), its\n"
        "                 results and the check of your answers (with --check) in\n"
        "                 latex (a fragment for a document that loads amsmath and\n"
        "                 nothing else) or markdown (math in $$ blocks, for KaTeX\n"
        "                 or MathJax); implies --exact, and the prompts go to the\n"
        "                 terminal, or to standard error without one\n"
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
        "    C(1,1) = +| 4 | = 4\n"
        "    C(1,2) = -| 3 | = -3\n"
        "    det = 1*4 + 2*(-3) = -2\n"
        "and with --steps=rows the row operations (R2 <- R2 - 3*R1) and each matrix.\n"
        "\n"
        "A check with one slip: printf '3\\n2 0 1\\n1 3 2\\n1 1 2\\n10\\n\\n\\n' | %.*s -c\n"
        "prints before the results:\n"
        "  Your determinant 10: wrong, it is 6.\n"
        "    Slip: the term with C(1,3) has the wrong sign; C(1,3) = +M(1,3).\n"
        "      C(1,3) = +| 1 3 | = +(1*1 - 3*1) = -2\n"
        "                | 1 1 |\n"
        "\n"
        "Write-up: %.*s --steps --format=latex < m.txt > m.tex gives a fragment to\n"
        "put in a document with \\usepackage{amsmath}; --format=markdown a page of\n"
        "$$ blocks for KaTeX or MathJax. The man page shows how to compile it.\n"
        "\n"
        "Exit status: 0; 1 when the input ended or the output failed; 2 for a\n"
        "command line that cannot be obeyed; 3 when --check found a wrong answer.\n",
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.summary.size()), usage.summary.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.program.size()), usage.program.data(),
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
    std::fprintf(stderr,
                 "%.*s: invalid argument '%s' for '--steps'\n"
                 "Valid arguments are 'cofactors' and 'rows'.\n",
                 static_cast<int>(program.size()), program.data(), name);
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
                 static_cast<int>(program.size()), program.data(), name);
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
// the program by its path. A long option leaves optopt 0 when it is unknown
// and sets it to the option's letter when it was given an argument; getopt
// returns ':' (found) for one whose argument is missing.
void nameTheProblem(int found, std::string_view program, char* const* argv) {
    const auto named = static_cast<int>(program.size());
    if (found == ':') {
        std::fprintf(stderr, "%.*s: option '--%s' requires an argument\n", named, program.data(),
                     longNameOf(optopt));
    } else if (optopt == 0) {
        std::fprintf(stderr, "%.*s: unrecognized option '%s'\n", named, program.data(),
                     argv[optind - 1]);
    } else if (const char* name = longNameOf(optopt)) {
        std::fprintf(stderr, "%.*s: option '--%s' doesn't allow an argument\n", named,
                     program.data(), name);
    } else {
        std::fprintf(stderr, "%.*s: invalid option -- '%c'\n", named, program.data(), optopt);
    }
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
                parsed.options.check = true;
                parsed.options.exact = true;
                break;
            case 'f':
                if (const auto format = formatNamed(optarg, usage.program)) {
                    parsed.options.format = *format;
                    parsed.options.exact = parsed.options.exact || *format != Format::text;
                } else {
                    return {parsed.options, refuse(usage)};
                }
                break;
            case 'h':
                return {parsed.options, show(printHelp, usage)};
            case 'V':
                return {parsed.options, show(printVersion, usage)};
            default:
                nameTheProblem(c, usage.program, argv);
                return {parsed.options, refuse(usage)};
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "%.*s: unexpected operand '%s'\n",
                     static_cast<int>(usage.program.size()), usage.program.data(), argv[optind]);
        return {parsed.options, refuse(usage)};
    }
    return parsed;
}

}  // namespace options
