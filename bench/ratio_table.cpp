// The closing table of the matrix benchmarks: times as ratios to one core's floor.
#include "bench/ratio_table.hpp"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

// "determinant/25/2/real_time" -> {"determinant", "25", "2"}.
std::vector<std::string> partsOf(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    // The step moves `at` past the slash before searching again from it; the piece after the last
    // slash is added below the loop. A name without slashes comes back whole, as one part.
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         at = slash + 1, slash = name.find('/', at)) {
        parts.push_back(name.substr(at, slash - at));
    }
    parts.push_back(name.substr(at));
    if (!parts.empty() && parts.back() == "real_time") parts.pop_back();
    return parts;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the library also reports aggregates such as mean and median, which must
        // not pass for a best time.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        // The adjusted time is per iteration in the run's own unit: 250 ms divided by 1000 gives
        // 0.25 s.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto parts = partsOf(run.benchmark_name());
        std::string key;
        for (const auto& part : parts) key += (key.empty() ? "" : "/") + part;
        // emplace leaves an existing entry alone, so a repetition lowers the stored time only
        // through the min.
        const auto [it, fresh] = best_.emplace(key, seconds);
        if (!fresh) it->second = std::min(it->second, seconds);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\nBest real time of each run against one core's floor (same steps):\n");
    std::fprintf(out, "%-34s %10s %10s %7s\n", "computation/order/threads", "time ms", "floor ms",
                 "ratio");
    for (const auto& [key, seconds] : best_) {
        const auto parts = partsOf(key);
        // Floor runs have only two parts, such as "floor_determinant/25", and get no row
        // themselves; "determinant/25/2" looks that one up, whatever its thread count. A run whose
        // floor was not measured is left out.
        if (parts.size() < 3) continue;
        const auto floor = best_.find("floor_" + parts[0] + "/" + parts[1]);
        if (floor == best_.end()) continue;
        std::fprintf(out, "%-34s %10.1f %10.1f %7.2f\n", key.c_str(), seconds * 1e3,
                     floor->second * 1e3, seconds / floor->second);
    }
    std::fflush(out);
}

}  // namespace bench
