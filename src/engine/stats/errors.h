#pragma once
// Failures of the numerical library and the distribution catalogue. Every failure carries
// the exact text the user sees; nothing here catches or shows anything.
#include <stdexcept>
#include <string>

namespace orvane::stats {

// The statistics family: EStatistics and EStatistic are never raised themselves.
class EStatistics : public std::runtime_error {
 public:
  explicit EStatistics(const std::string& message) : std::runtime_error(message) {}
};

// An argument outside a function's domain.
class EStatisticsInvalidArgument : public EStatistics {
 public:
  using EStatistics::EStatistics;
};

// A series or continued fraction that did not converge.
class EStatisticsOverflow : public EStatistics {
 public:
  using EStatistics::EStatistics;
};

class EStatistic : public EStatistics {
 public:
  using EStatistics::EStatistics;
};

// Too few samples in the accumulator.
class EStatisticNoSample : public EStatistic {
 public:
  using EStatistic::EStatistic;
};

// The general arithmetic failure kinds the library raises besides its own family.
class EInvalidArgument : public std::runtime_error {
 public:
  explicit EInvalidArgument(const std::string& message) : std::runtime_error(message) {}
};

class EOverflow : public std::runtime_error {
 public:
  explicit EOverflow(const std::string& message) : std::runtime_error(message) {}
};

class EMathError : public std::runtime_error {
 public:
  explicit EMathError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvane::stats
