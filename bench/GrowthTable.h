#pragma once
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Shows the benchmark's usual lines, keeps the times, and prints them at the end as one row per
// measure, one column per file size, with the growth per 10x lines between neighbouring sizes.
class GrowthTable : public benchmark::ConsoleReporter {
public:
  explicit GrowthTable(std::vector<long> Sizes) : FSizes(std::move(Sizes)) {}
  void ReportRuns(const std::vector<Run>& Reports) override;
  void PrintTable(std::ostream& Out) const;
  // Milliseconds per iteration of the named run, or a negative value when it did not run.
  double Millis(const std::string& Name) const;
  double Counter(const std::string& Name, const std::string& Counter) const;

private:
  std::vector<long> FSizes;
  std::vector<std::string> FOrder;  // measures in the order they first ran
  std::map<std::string, double> FMillis;
  std::map<std::string, std::map<std::string, double>> FCounters;
};
