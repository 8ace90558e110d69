/*
 * Keeps, beside the usual console output, each iteration run's milliseconds per iteration and its
 * counters, keyed by function name plus "/" and its arguments, and later prints them as a Markdown
 * table. ReportRuns must have run before PrintTable, Millis or Counter see anything; both lookups
 * answer -1 for a name or counter never reported. FOrder lists each function name once, in
 * first-run order, and sets the table's rows.
 */
#include "GrowthTable.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

void GrowthTable::ReportRuns(const std::vector<Run>& Reports) {
  ConsoleReporter::ReportRuns(Reports);
  for (const Run& r : Reports) {
    if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
    // Names take the form "Open/1000", the same string PrintTable rebuilds from a measure and a
    // size; runs without arguments keep the bare function name.
    std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
    double seconds = r.iterations > 0 ? r.real_accumulated_time / static_cast<double>(r.iterations) : 0;
    FMillis[name] = seconds * 1000.0;
    for (const auto& c : r.counters) FCounters[name][c.first] = c.second.value;
    if (std::find(FOrder.begin(), FOrder.end(), r.run_name.function_name) == FOrder.end())
      FOrder.push_back(r.run_name.function_name);
  }
}

double GrowthTable::Millis(const std::string& Name) const {
  auto it = FMillis.find(Name);
  return it == FMillis.end() ? -1 : it->second;
}

double GrowthTable::Counter(const std::string& Name, const std::string& Counter) const {
  auto it = FCounters.find(Name);
  if (it == FCounters.end()) return -1;
  auto c = it->second.find(Counter);
  return c == it->second.end() ? -1 : c->second;
}

void GrowthTable::PrintTable(std::ostream& Out) const {
  char buf[64];
  std::string head = "| measure (ms) |";
  std::string rule = "|---|";
  for (size_t i = 0; i < FSizes.size(); ++i) {
    // Appended piece by piece: GCC 12 warns falsely (restrict) on " " + std::string&&.
    head += ' ';
    head += std::to_string(FSizes[i]);
    head += " |";
    rule += "---:|";
    if (i + 1 < FSizes.size()) {
      head += " x per 10x |";
      rule += "---:|";
    }
  }
  Out << "\n" << head << "\n" << rule << "\n";
  for (const std::string& measure : FOrder) {
    if (Millis(measure + "/" + std::to_string(FSizes[0])) < 0) continue;  // not a sized measure
    std::string row = "| " + measure + " |";
    for (size_t i = 0; i < FSizes.size(); ++i) {
      double t = Millis(measure + "/" + std::to_string(FSizes[i]));
      std::snprintf(buf, sizeof buf, t < 0 ? " - |" : t < 10 ? " %.3f |" : " %.1f |", t);
      row += buf;
      if (i + 1 < FSizes.size()) {
        double u = Millis(measure + "/" + std::to_string(FSizes[i + 1]));
        // Growth per tenfold lines is the time ratio raised to one over the decades between the
        // sizes: from 50 to 1000 is 1.30 decades, so a 20x slower time shows as 10.0.
        double decades = std::log10(static_cast<double>(FSizes[i + 1]) / static_cast<double>(FSizes[i]));
        if (t > 0 && u > 0)
          std::snprintf(buf, sizeof buf, " %.1f |", std::pow(u / t, 1.0 / decades));
        else
          std::snprintf(buf, sizeof buf, " - |");
        row += buf;
      }
    }
    Out << row << "\n";
  }
}
