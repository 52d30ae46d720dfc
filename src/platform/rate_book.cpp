/*
 * Keeps the last rate for each currency pair in a map ordered by (from, to), and reads and writes
 * it as XML Rate elements with from, to, rate and utc attributes. Load merges valid entries
 * through Record and skips the rest. Save writes every entry through QSaveFile, so an interrupted
 * write leaves the old file in place.
 */
#include "platform/rate_book.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace orvane::platform {

namespace {

// Load reads no more than the first MiB of the file.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

bool PlainCode(const QString& code) {
  // A code is 1 to 8 ASCII letters or digits: "USD" passes, while "US D" and "" do not.
  if (code.isEmpty() || code.size() > 8) return false;
  for (QChar ch : code)
    if (!ch.isLetterOrNumber() || ch.unicode() > 127) return false;
  return true;
}

}  // namespace

void RateBook::Record(const QString& from, const QString& to, double rate, const QDateTime& when) {
  // Stored in UTC, so Save writes the same instant whatever zone the caller used; a pair recorded
  // again replaces its entry.
  rates_[{from, to}] = {rate, when.toUTC()};
}

std::optional<KnownRate> RateBook::Find(const QString& from, const QString& to) const {
  const auto it = rates_.find({from, to});
  if (it == rates_.end()) return std::nullopt;
  return it->second;
}

QString RatesFilePath(const QString& stateFolder) {
  return stateFolder + "/Rates.xml";
}

bool RateBook::Load(const QString& path) {
  QFile file(path);
  // No file yet is not a failure: the book stays as it is.
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(file.read(kMaxFileBytes));
  while (!xml.atEnd()) {
    // A document type ends the reading, so no entity it declares is expanded; pairs read before it
    // stay.
    if (xml.readNext() == QXmlStreamReader::DTD) break;
    if (!xml.isStartElement() || xml.name() != u"Rate") continue;
    const auto a = xml.attributes();
    const QString from = a.value("from").toString(), to = a.value("to").toString();
    bool ok = false;
    const double rate = a.value("rate").toDouble(&ok);
    const QDateTime when = QDateTime::fromString(a.value("utc").toString(), Qt::ISODate);
    // An entry is kept only with a positive finite rate, a valid ISO time and plain codes:
    // rate="0" or an unreadable time is skipped.
    if (ok && std::isfinite(rate) && rate > 0 && when.isValid() && PlainCode(from) && PlainCode(to))
      Record(from, to, rate, when);
  }
  return true;
}

bool RateBook::Save(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("Rates");
  for (const auto& [pair, known] : rates_) {
    xml.writeEmptyElement("Rate");
    xml.writeAttribute("from", pair.first);
    xml.writeAttribute("to", pair.second);
    // 17 significant digits give back the same double when the file is read again.
    xml.writeAttribute("rate", QString::number(known.rate, 'g', 17));
    xml.writeAttribute("utc", known.when.toUTC().toString(Qt::ISODate));
  }
  xml.writeEndDocument();
  // commit replaces the old file only when every write succeeded.
  return file.commit();
}

}  // namespace orvane::platform
