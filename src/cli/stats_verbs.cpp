// --samples, --regression and --dist-page: the statistics window's pages as text.
#include "cli/stats_verbs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/stats/distribution_page.h"
#include "engine/stats/regression_page.h"

namespace orvane::cli {

namespace {

using stats::Real;

// Reads a whole argument as a long double: empty text, anything after the number, a range error,
// an infinity or a NaN gives no value, so "0.92" reads and "3x" or "inf" do not.
std::optional<Real> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const Real value = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A number from the command line ("." as the point) as the user would type it into an
// edit with the calculator's separator.
std::string AsTyped(std::string text, char decimalSep) {
  // Only the point changes: with ',' as the separator "-1.25e3" becomes "-1,25e3".
  for (char& c : text)
    if (c == '.') c = decimalSep;
  return text;
}

// Seventeen significant digits, then quoted, so numbers in the JSON reports are strings such as
// "0.5", quotes included.
std::string Real17(Real v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Lg", v);
  return JsonString(buf);
}

// The bounds in xmin, xmax, ymin, ymax order: a JSON array of quoted numbers, or one line with
// spaces between them.
std::string Window(const stats::PlotWindow& w, bool json) {
  if (json)
    return "[" + Real17(w.xmin) + ", " + Real17(w.xmax) + ", " + Real17(w.ymin) + ", " +
           Real17(w.ymax) + "]";
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.17Lg %.17Lg %.17Lg %.17Lg", w.xmin, w.xmax, w.ymin, w.ymax);
  return buf;
}

// Each name and text is JSON-encoded on its own line; the four-space indent and the closing brace
// at two spaces fit this object inside the top-level report.
std::string JsonFields(const stats::PageFields& fields) {
  std::string o = "{";
  bool first = true;
  for (const auto& [name, text] : fields) {
    o += std::string(first ? "\n    " : ",\n    ") + JsonString(name) + ": " + JsonString(text);
    first = false;
  }
  return o + "\n  }";
}

// The items must already be JSON text; they are joined with commas as they are.
std::string JsonList(const std::vector<std::string>& items) {
  std::string o = "[";
  for (size_t i = 0; i < items.size(); ++i) o += (i ? ", " : "") + items[i];
  return o + "]";
}

// Names the verb and the problem on standard error and always returns 2, the exit status of a
// usage error.
int Usage(const std::string& verb, const std::string& problem, const char* usage) {
  std::cerr << "orvane2-cli " << verb << ": " << problem << "\nusage: orvane2-cli [TOKEN...] "
            << usage << "\n";
  return 2;
}

// "--name VALUE" pairs after the positional words.
struct Options {
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> named;
  std::string missing;  // an option without its value
};

// A word that starts with "--", is longer than "--" and does not read as a number takes the next
// argument as its value; every other argument, "--" alone among them, is a positional word. An
// option at the very end has no value, so the scan stops and records it in missing, which callers
// report first.
Options Split(const CliArgs& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].starts_with("--") && args[i].size() > 2 && !ParseNumber(args[i])) {
      if (i + 1 >= args.size()) {
        o.missing = args[i];
        break;
      }
      o.named.emplace_back(args[i], args[i + 1]);
      ++i;
    } else {
      o.words.push_back(args[i]);
    }
  }
  return o;
}

}  // namespace

// The first ':' and the first '=' split the text, and '=' must come after ':': "USD:EUR=0.92"
// stores 0.92 under "USD:EUR", while "EUR=1:USD" is rejected.
bool AddRateOption(const std::string& text, TerminalHost& host, std::string& error) {
  const size_t colon = text.find(':');
  const size_t equals = text.find('=');
  if (colon == std::string::npos || equals == std::string::npos || equals < colon) {
    error = "--rate wants FROM:TO=RATE (USD:EUR=0.92), not \"" + text + "\"";
    return false;
  }
  const std::string from = text.substr(0, colon);
  const std::string to = text.substr(colon + 1, equals - colon - 1);
  const auto rate = ParseNumber(text.substr(equals + 1));
  // Both codes must be non-empty and the rate above 0, which rules out zero and negatives; NaN and
  // infinities were already refused by ParseNumber.
  if (from.empty() || to.empty() || !rate || !(*rate > 0)) {
    error = "--rate wants FROM:TO=RATE with a rate above 0, not \"" + text + "\"";
    return false;
  }
  host.rates[from + ":" + to] = static_cast<double>(*rate);
  return true;
}

bool LoadSamplesFile(const std::string& path, FullCalculator& calc, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "--samples: cannot read \"" + path + "\"";
    return false;
  }
  std::vector<Real> xs, ys;
  std::string line;
  // number counts every line read, blank and comment lines included, so a message gives the line's
  // place in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // The comment is cut off before the words are split, so "1 2 # note" is a two-word sample.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const auto x = ParseNumber(w[0]);
    const auto y = w.size() > 1 ? ParseNumber(w[1]) : std::optional<Real>(0);
    if (w.size() > 2 || !x || !y) {
      error = path + ":" + std::to_string(number) + ": not a sample (\"x y\" or \"x\"): \"" +
              line + "\"";
      return false;
    }
    xs.push_back(*x);
    ys.push_back(*y);
  }
  // Replacing happens only after every line has read, so an error leaves the samples as they were;
  // a file with no samples replaces them with none.
  calc.Statistics().Replace(xs, ys);
  return true;
}

int RunRegressionPage(FullCalculator& calc, const CliArgs& args, bool json, const Observed& seen) {
  static constexpr char kUsage[] =
      "--regression poly|power|exp [--terms M] [--at-x X] [--at-y Y] [--json]";
  const Options o = Split(args);
  if (!o.missing.empty()) return Usage("--regression", o.missing + " needs a value", kUsage);
  if (o.words.size() != 1) return Usage("--regression", "one fit method is needed", kUsage);
  stats::RegressionPage page;
  const std::string& method = o.words[0];
  if (method == "poly") page.SetMethod(stats::FitMethod::Polynomial);
  else if (method == "power") page.SetMethod(stats::FitMethod::Power);
  else if (method == "exp") page.SetMethod(stats::FitMethod::Exponential);
  else return Usage("--regression", "unknown fit method \"" + method + "\"", kUsage);
  std::optional<std::string> atX, atY;
  // Options are handled in command-line order; a repeated --at-x or --at-y keeps the last value.
  for (const auto& [name, value] : o.named) {
    if (name == "--terms") {
      const auto m = ParseNumber(value);
      // The value must be a whole number from 1 to 5, so "3" passes and "2.5" or "6" do not; the
      // range is checked before the method, so --terms 9 with power reports the range.
      if (!m || *m < 1 || *m > 5 || *m != std::floor(*m))
        return Usage("--regression", "--terms takes 1 to 5", kUsage);
      if (method != "poly") return Usage("--regression", "--terms is for poly only", kUsage);
      page.SetTerms(static_cast<int>(*m));
    } else if (name == "--at-x") {
      atX = value;
    } else if (name == "--at-y") {
      atY = value;
    } else {
      return Usage("--regression", "unknown option " + name, kUsage);
    }
  }
  const DisplaySettings s = calc.Settings();
  page.Refresh(calc.Statistics(), s);
  // An estimate is computed only when its option was given; otherwise it stays empty and is
  // printed as nothing, or as null in the JSON.
  const std::string estimateY = atX ? page.EstimateY(AsTyped(*atX, s.decimalSep), s) : "";
  const std::string estimateX =
      atY ? page.EstimateX(AsTyped(*atY, s.decimalSep), calc.Statistics(), s) : "";
  if (!json) {
    // The page's own EX and EY fields are left out; the estimates replace them only when asked
    // for.
    for (const auto& [name, text] : page.Fields())
      if (name != "EX" && name != "EY") std::cout << name << ": " << text << "\n";
    std::cout << "FitTitle: " << page.FitTitle() << "\n"
              << "FitFormula: " << page.FitFormula() << "\n";
    if (atX) std::cout << "EY: " << estimateY << "\n";
    if (atY) std::cout << "EX: " << estimateX << "\n";
    std::cout << "PlotMessage: " << page.PlotMessage() << "\n"
              << "PlotWindow: " << Window(page.Window(), false) << "\n";
    for (const std::string& e : seen.errors) std::cout << "Error: " << e << "\n";
    return 0;
  }
  stats::PageFields fields;
  for (const auto& f : page.Fields())
    if (f.first != "EX" && f.first != "EY") fields.push_back(f);
  std::vector<std::string> coefficients, residuals, errors;
  // Coefficients and residuals are listed only when there is a fitted curve, otherwise they are
  // empty arrays; the residuals are read from the samples, not from the page.
  if (page.Curve())
    for (Real c : page.Curve()->coefficients) coefficients.push_back(Real17(c));
  if (page.Curve())
    for (Real r : calc.Statistics().Samples().residuals) residuals.push_back(Real17(r));
  // Encoded here so JsonList can join them unchanged; these are the texts Observed gathered while
  // the key tokens ran.
  for (const std::string& e : seen.errors) errors.push_back(JsonString(e));
  std::cout << "{\n  \"count\": " << calc.Statistics().Count() << ",\n  \"fields\": "
            << JsonFields(fields) << ",\n  \"fit_title\": " << JsonString(page.FitTitle())
            << ",\n  \"fit_formula\": " << JsonString(page.FitFormula())
            << ",\n  \"plot_message\": " << JsonString(page.PlotMessage())
            << ",\n  \"estimate_y\": " << (atX ? JsonString(estimateY) : "null")
            << ",\n  \"estimate_x\": " << (atY ? JsonString(estimateX) : "null")
            << ",\n  \"coefficients\": " << JsonList(coefficients)
            << ",\n  \"r\": " << (page.Correlation() ? Real17(*page.Correlation()) : "null")
            << ",\n  \"residuals\": " << JsonList(residuals)
            << ",\n  \"plot_window\": " << Window(page.Window(), true)
            << ",\n  \"errors\": " << JsonList(errors) << "\n}\n";
  return 0;
}

int RunDistributionPage(FullCalculator& calc, const CliArgs& args, bool json,
                        const Observed& seen) {
  static constexpr char kUsage[] =
      "--dist-page FAMILY [P1 [P2]] [--x X] [--q Q] [--kind PDF|CDF|Survival|Hazard] [--json]";
  const Options o = Split(args);
  if (!o.missing.empty()) return Usage("--dist-page", o.missing + " needs a value", kUsage);
  if (o.words.empty()) return Usage("--dist-page", "no family given", kUsage);
  std::vector<std::string> words = o.words;
  const stats::DistributionFamily* family = stats::FindDistribution(words[0]);
  // A family name with a space can arrive as two words; when the pair names a family the first
  // word is dropped, so words[1] and words[2] are still the parameters.
  if (!family && words.size() > 1) {  // "Negative binomial" without quotes
    family = stats::FindDistribution(words[0] + " " + words[1]);
    if (family) words.erase(words.begin());
  }
  if (!family) return Usage("--dist-page", "unknown family \"" + o.words[0] + "\"", kUsage);
  if (words.size() > 3) return Usage("--dist-page", "at most two parameters", kUsage);
  const DisplaySettings s = calc.Settings();
  stats::DistributionPage page(s);
  // The family's index is its position in the catalogue, worked out from the pointer
  // FindDistribution returned.
  page.SetFamily(static_cast<int>(family - stats::DistributionCatalogue().data()));
  // Typed into the edits in the window's order: parameters, x, q, then the kind.
  if (words.size() > 1) page.SetFirstParameterText(AsTyped(words[1], s.decimalSep));
  if (words.size() > 2) page.SetSecondParameterText(AsTyped(words[2], s.decimalSep));
  std::optional<stats::CurveKind> kind;
  // This pass only checks the options, so a bad --kind or an unknown option stops the verb before
  // any text is typed into the page.
  for (const auto& [name, value] : o.named) {
    if (name == "--kind") {
      kind = stats::CurveKindFromName(value);
      if (!kind) return Usage("--dist-page", "unknown kind \"" + value + "\"", kUsage);
    } else if (name != "--x" && name != "--q") {
      return Usage("--dist-page", "unknown option " + name, kUsage);
    }
  }
  // Every --x is typed before any --q, whatever their order on the command line, and the kind is
  // set last, following the window's order; when an option repeats, the last text typed stays.
  for (const auto& [name, value] : o.named)
    if (name == "--x") page.SetXText(AsTyped(value, s.decimalSep));
  for (const auto& [name, value] : o.named)
    if (name == "--q") page.SetQText(AsTyped(value, s.decimalSep));
  if (kind) page.SetKind(*kind);

  stats::PageFields fields = page.Fields();
  // When the family has no second parameter, its label, domain and edit fields are dropped from
  // both reports.
  if (!page.SecondParameterVisible()) {
    std::erase_if(fields, [](const auto& f) {
      return f.first == "LSecondParameter" || f.first == "LSecondParameterDomain" ||
             f.first == "ESecondParam";
    });
  }
  if (!json) {
    for (const auto& [name, text] : fields) std::cout << name << ": " << text << "\n";
    std::cout << "PlotMessage: " << page.PlotMessage() << "\n"
              << "PlotWindow: " << Window(page.Window(), false) << "\n";
    for (const std::string& e : seen.errors) std::cout << "Error: " << e << "\n";
    return 0;
  }
  std::vector<std::string> errors;
  for (const std::string& e : seen.errors) errors.push_back(JsonString(e));
  // shade_upper is a number only for a PDF curve with a shade value and no plot message; otherwise
  // it is null.
  std::cout << "{\n  \"fields\": " << JsonFields(fields)
            << ",\n  \"plot_message\": " << JsonString(page.PlotMessage())
            << ",\n  \"plot_window\": " << Window(page.Window(), true) << ",\n  \"shade_upper\": "
            << (page.ShadeUpper() && page.PlotMessage().empty() && page.Kind() == stats::CurveKind::PDF
                    ? Real17(*page.ShadeUpper())
                    : "null")
            << ",\n  \"errors\": " << JsonList(errors) << "\n}\n";
  return 0;
}

}  // namespace orvane::cli
