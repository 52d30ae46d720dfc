/*
 * Builds a Config from an optional Orvane2.ini in the state folder and from the environment. Each
 * setting goes through Lookup. Lookup prefers a set environment variable over the file key, and
 * returns a Source carrying a name used in messages. ReadAddress, ReadTimeout or an inline check
 * then validates the text. A rejected value adds one sentence to problems and leaves the default
 * in place. Fallback names are consulted only when the preferred lookup gave nothing.
 */
#include "platform/config.h"

#include <QFileInfo>
#include <QSettings>

namespace orvane::platform {

namespace {

// 600000 ms is ten minutes.
constexpr qint64 kMaxTimeoutMs = 600000;

// One configurable value: where it came from (for the message) and its text.
struct Source {
  QString name;
  QString text;
  // given separates a set but empty value, which is given with empty text, from one that is
  // absent.
  bool given = false;
};

Source Lookup(const QSettings* file, const QString& key, const QProcessEnvironment& env,
              const QString& variable) {
  // A variable that is set wins even when it is empty.
  if (env.contains(variable)) return {variable, env.value(variable), true};
  if (!file || !file->contains(key)) return {};
  const QVariant v = file->value(key);
  // The INI reader splits a value at its commas.
  const QString text =
      v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
  return {"Orvane2.ini " + key, text, true};
}

QUrl ReadAddress(const Source& s, QStringList& problems) {
  // Given but blank means "none": an empty URL and no problem line.
  if (!s.given || s.text.trimmed().isEmpty()) return {};
  const QUrl url(s.text.trimmed(), QUrl::StrictMode);
  if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty())
    return url;
  problems << s.name + " is not an http or https address (\"" + s.text + "\"): it is not used.";
  return {};
}

std::chrono::milliseconds ReadTimeout(const Source& s, std::chrono::milliseconds fallback,
                                      QStringList& problems) {
  if (!s.given) return fallback;
  bool ok = false;
  // "10 s" fails toLongLong and "0" falls below the range. Both keep fallback and add a problem
  // line.
  const qint64 ms = s.text.trimmed().toLongLong(&ok);
  if (ok && ms >= 1 && ms <= kMaxTimeoutMs) return std::chrono::milliseconds(ms);
  problems << s.name + " is not a number of milliseconds from 1 to " +
                  QString::number(kMaxTimeoutMs) + " (\"" + s.text +
                  "\"): " + QString::number(fallback.count()) + " is used.";
  return fallback;
}

}  // namespace

QString ConfigFilePath(const QString& stateFolder) {
  return stateFolder + "/Orvane2.ini";
}

Config LoadConfig(const QString& stateFolder, const QProcessEnvironment& env) {
  Config c;
  const QString path = ConfigFilePath(stateFolder);
  std::unique_ptr<QSettings> file;
  if (QFileInfo::exists(path)) {
    file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A file that cannot be read or parsed is dropped whole, so every value then comes from the
    // environment or the defaults.
    if (file->status() != QSettings::NoError) {
      c.problems << "The configuration file " + path +
                        (file->status() == QSettings::AccessError ? " cannot be read"
                                                                  : " is damaged") +
                        ": the defaults are used.";
      file.reset();
    }
  }
  Source endpoint = Lookup(file.get(), "Currency/Endpoint", env, "ORVANE2_CURRENCY_ENDPOINT");
  if (!endpoint.given)
    endpoint = Lookup(file.get(), "RateService/Address", env, "ORVANE2_RATE_SERVICE");
  c.rateService = ReadAddress(endpoint, c.problems);
  const Source ns = Lookup(file.get(), "Currency/Namespace", env, "ORVANE2_CURRENCY_NAMESPACE");
  // A given but empty namespace leaves rateNamespace empty, which Config treats as its default.
  if (ns.given) c.rateNamespace = ns.text.trimmed();
  Source timeout = Lookup(file.get(), "Currency/TimeoutMs", env, "ORVANE2_RATE_TIMEOUT_MS");
  // The older timeout key has no environment name, so only the file can supply it.
  if (!timeout.given) timeout = Lookup(file.get(), "RateService/TimeoutMs", env, "");
  c.rateTimeout = ReadTimeout(timeout, c.rateTimeout, c.problems);
  // The environment wins over the file, and the current names over the earlier ones.
  Source update = Lookup(nullptr, {}, env, "ORVANE2_UPDATE_URL");
  if (!update.given) update = Lookup(nullptr, {}, env, "ORVANE2_UPDATE_SERVER");
  if (!update.given) update = Lookup(file.get(), "Update/Url", {}, "ORVANE2_UPDATE_URL");
  if (!update.given) update = Lookup(file.get(), "Update/Address", {}, "ORVANE2_UPDATE_SERVER");
  c.updateServer = ReadAddress(update, c.problems);
  const Source installer =
      Lookup(file.get(), "Update/Installer", env, "ORVANE2_UPDATE_INSTALLER");
  if (installer.given) {
    const QString name = installer.text.trimmed();
    // The installer must be a bare file name with no slash or backslash, and not "." or "..".
    // Anything else keeps the default and is reported.
    if (!name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." &&
        name != "..")
      c.updateInstaller = name;
    else
      c.problems << installer.name + " is not a file name (\"" + installer.text +
                        "\"): " + c.updateInstaller + " is used.";
  }
  c.donatePage =
      ReadAddress(Lookup(file.get(), "Donate/Address", env, "ORVANE2_DONATE_URL"), c.problems);
  return c;
}

}  // namespace orvane::platform
