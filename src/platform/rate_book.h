#pragma once
// The last rate the service gave for each pair, with when it came (UTC), kept in
// Rates.xml beside the state file: read at start, written at exit. When the service
// fails, the host offers the last known rate, never uses it silently.
#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <utility>

namespace orvane::platform {

struct KnownRate {
  double rate = 0;
  QDateTime when;  // UTC
};

class RateBook {
 public:
  void Record(const QString& from, const QString& to, double rate, const QDateTime& when);
  std::optional<KnownRate> Find(const QString& from, const QString& to) const;
  bool Empty() const { return rates_.empty(); }

  // A missing or damaged file reads as an empty book (a pair that does not read is left
  // out); false only when the file exists and cannot be read at all.
  bool Load(const QString& path);
  // Written to a temporary file and renamed over the old one. False when it failed.
  bool Save(const QString& path) const;

 private:
  std::map<std::pair<QString, QString>, KnownRate> rates_;
};

QString RatesFilePath(const QString& stateFolder);

}  // namespace orvane::platform
