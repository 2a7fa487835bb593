// The benchmark output with a closing table: each computation's best time
// next to one core's floor for the same number of steps, and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints what the console reporter prints and keeps the best real time of
// every run. At the end, for each run named "<kind>/<order>/<threads>..."
// with a floor run named "floor_<kind>/<order>...", one line: the time, the
// floor, the ratio (below 1: faster than one core could ever step).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> best_;  // name without "/real_time": seconds
};

}  // namespace bench
