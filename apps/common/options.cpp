// getopt_long over the options both programs share, and the texts of --help and --version.
#include "apps/common/options.hpp"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace options {
namespace {

// Exit status for a command line that cannot be obeyed, as other tools use it.
constexpr int kUsageStatus = 2;

constexpr char kShortOptions[] = "+ehsV";
constexpr option kLongOptions[] = {{"exact", no_argument, nullptr, 'e'},
                                   {"steps", optional_argument, nullptr, 's'},
                                   {"help", no_argument, nullptr, 'h'},
                                   {"version", no_argument, nullptr, 'V'},
                                   {nullptr, 0, nullptr, 0}};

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
        "and with --steps=rows the row operations (R2 <- R2 - 3*R1) and each matrix.\n",
        static_cast<int>(usage.program.size()), usage.program.data(),
        static_cast<int>(usage.summary.size()), usage.summary.data(),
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

// The method named after --steps=, or nothing (after a message) for an unknown one.
std::optional<StepsMethod> stepsMethod(const char* name, const char* program) {
    if (name == nullptr || std::strcmp(name, "cofactors") == 0) return StepsMethod::cofactors;
    if (std::strcmp(name, "rows") == 0) return StepsMethod::rows;
    std::fprintf(stderr,
                 "%s: invalid argument '%s' for '--steps'\n"
                 "Valid arguments are 'cofactors' and 'rows'.\n",
                 program, name);
    return std::nullopt;
}

int refuse(const Usage& usage) {
    std::fprintf(stderr, "Try '%.*s --help' for more information.\n",
                 static_cast<int>(usage.program.size()), usage.program.data());
    return kUsageStatus;
}

// The words that getopt reads, with the program's own name in front so that
// its messages name the program however it was started.
std::vector<char*> argumentsOf(std::string& name, int argc, char** argv) {
    std::vector<char*> words(argv, argv + argc);
    if (words.empty()) words.push_back(nullptr);
    words[0] = name.data();
    words.push_back(nullptr);
    return words;
}

}  // namespace

Parsed parse(const Usage& usage, int argc, char** argv) {
    std::string name{usage.program};
    std::vector<char*> words = argumentsOf(name, argc, argv);
    const int count = static_cast<int>(words.size()) - 1;
    Parsed parsed;
    optind = 1;
    for (int c = 0;
         (c = getopt_long(count, words.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
        switch (c) {
            case 'e':
                parsed.options.exact = true;
                break;
            case 's':
                parsed.options.steps = stepsMethod(optarg, name.c_str());
                if (!parsed.options.steps) return {parsed.options, refuse(usage)};
                parsed.options.exact = true;
                break;
            case 'h':
                printHelp(usage);
                return {parsed.options, 0};
            case 'V':
                printVersion(usage);
                return {parsed.options, 0};
            default:  // getopt has named the option on standard error
                return {parsed.options, refuse(usage)};
        }
    }
    if (optind < count) {
        std::fprintf(stderr, "%s: unexpected operand '%s'\n", name.c_str(), words[optind]);
        return {parsed.options, refuse(usage)};
    }
    return parsed;
}

}  // namespace options
