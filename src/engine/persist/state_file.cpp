#include "engine/persist/state_file.h"

#include <algorithm>
#include <pugixml.hpp>
#include <system_error>

#include "engine/persist/atomic_file.h"
#include "engine/persist/state_sections.h"
#include "engine/persist/windows1252.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoot = "Orvane2";
// A state file is well under a megabyte even with a large statistics sample; anything
// far larger is not one and is not read into memory.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The encoding named in the XML declaration; empty when none is named.
std::string DeclaredEncoding(std::string_view doc) {
  if (doc.substr(0, 5) != "<?xml") return {};
  std::string_view decl = doc.substr(0, doc.find("?>"));
  auto at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  auto quote = decl.find_first_of("\"'", at);
  if (quote == std::string_view::npos) return {};
  auto end = decl.find(decl[quote], quote + 1);
  if (end == std::string_view::npos) return {};
  return std::string(decl.substr(quote + 1, end - quote - 1));
}

// The document as UTF-8, from the encoding its declaration names.
std::string DocumentAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  const std::string declared = DeclaredEncoding(bytes);
  const std::string enc = Lower(declared);
  if (enc.empty() || enc == "utf-8" || enc == "utf8") return std::string(bytes);
  // Latin-1 and ASCII are subsets as far as any real file goes.
  if (enc == "windows-1252" || enc == "cp1252" || enc == "iso-8859-1" || enc == "latin1" ||
      enc == "us-ascii" || enc == "ascii")
    return Windows1252ToUtf8(bytes);
  throw ReadStop("", "the encoding \"" + declared + "\" is not supported");
}

// Parses `utf8` in place: the document points into it, so it must outlive `doc`.
void ParseDocument(std::string& utf8, pugi::xml_document& doc) {
  // A blank text (a blank digit-group character, a tape line of blanks) is kept.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
  pugi::xml_parse_result parsed =
      doc.load_buffer_inplace(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
  if (parsed.status == pugi::status_no_document_element && utf8.find('<') == std::string::npos)
    throw ReadStop("", "the file is empty");
  if (!parsed)
    throw ReadStop("", std::string("not well-formed XML (") + parsed.description() + " at byte " +
                           std::to_string(parsed.offset) + ")");
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != kRoot)
    throw ReadStop(
        "", "the root element is \"" + std::string(root.name()) + "\", not \"" + kRoot + "\"");
}

void ReadSections(const pugi::xml_node root, StateBeingRead& state) {
  for (const StateSection* section : SectionsInReadOrder()) {
    SectionReader reader(root.child(section->element), section->element);
    section->read(reader, state);
  }
}

}  // namespace

fs::path StateFolder(const fs::path& appDataDir) {
  return appDataDir / "Orvane2";
}

fs::path StateFilePath(const fs::path& folder) {
  return folder / "Orvane2.xml";
}

std::string LoadResult::UserMessage() const {
  if (!fileFound || complete) return {};
  std::string msg;
  if (stoppedAt.empty())
    msg = "The saved state could not be read (" + reason +
          "). The calculator starts from its defaults.";
  else
    msg = "The saved state could not be read past " + stoppedAt + " (" + reason +
          "). What follows it, and the settings, start from their defaults.";
  if (!damagedCopy.empty())
    msg += " The file was kept as " + damagedCopy.string() + ".";
  else
    msg += " The file could not be kept (" + copyError +
           "): it is left as it is, and the calculator saves its state beside it.";
  return msg;
}

LoadResult LoadState(const fs::path& file, FullCalculator& calc) {
  LoadResult result;
  StateBeingRead state{calc.State(), calc};
  std::error_code ec;
  result.fileFound = fs::exists(fs::symlink_status(file, ec));
  std::string bytes;
  std::string readError;
  if (result.fileFound) {
    try {
      readError = ReadRegularFile(file, kMaxFileSize, bytes);
      if (!readError.empty()) throw ReadStop("", readError);
      std::string utf8 = DocumentAsUtf8(bytes);
      pugi::xml_document doc;
      ParseDocument(utf8, doc);
      // The file's numbers are read with "."; a load that stops before the settings keeps
      // it, as the separator of the numbers read so far.
      state.core.decimalSep = '.';
      ReadSections(doc.document_element(), state);
      result.complete = true;
    } catch (const ReadStop& stop) {
      result.stoppedAt = stop.Element();
      result.reason = stop.Reason();
    } catch (const std::exception& e) {
      result.reason = e.what();
    }
  }
  if (!result.complete) {
    for (const StateSection* section : SectionsInReadOrder())
      if (section->defaultsAfterStop) section->defaultsAfterStop(state);
    // The save at exit would replace the file: keep it for the user first, and when
    // that cannot be done, never replace it.
    if (result.fileFound) {
      if (readError.empty())
        result.damagedCopy = KeepDamagedCopy(file, bytes, result.copyError);
      else
        result.copyError = readError;
      result.leaveInPlace = result.damagedCopy.empty();
    }
  }
  // A mode that holds its own decimals: Restore keeps what the file holds on the trackbar,
  // which leaving the mode returns to.
  calc.Restore(state.core);
  // The display is X as the restored settings show it; the file's text of it is only a
  // copy, and may be of another format or of nothing the calculator holds.
  calc.ShowX();
  return result;
}

std::string StateDocumentText(const FullCalculator& calc) {
  // Written straight out rather than through a document tree: a large statistics sample
  // would otherwise cost most of the time the window takes to close.
  std::string out = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<";
  out += kRoot;
  out += ">\n";
  for (const StateSection* section : SectionsInWriteOrder()) {
    const std::string open = std::string("  <") + section->element;
    out += open + ">\n";
    const size_t itemsAt = out.size();
    SectionWriter writer(out);
    section->write(writer, calc);
    if (out.size() == itemsAt)
      out.replace(itemsAt - 2, 2, " />\n");
    else
      out += std::string("  </") + section->element + ">\n";
  }
  out += "</";
  out += kRoot;
  out += ">\n";
  return out;
}

namespace {

SaveResult WriteState(const fs::path& file, const FullCalculator& calc, bool beside) {
  SaveResult result;
  try {
    const std::string bytes = StateDocumentText(calc);
    std::error_code ec;
    if (file.has_parent_path()) {
      fs::create_directories(file.parent_path(), ec);
      if (ec) {
        result.error =
            "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
        return result;
      }
    }
    fs::path target = file;
    if (beside) {
      target = DatedSibling(file, "unsaved");
      if (target.empty()) target = file.string() + ".unsaved";
      result.savedAs = target;
    }
    result.error = ReplaceFileAtomically(target, bytes);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  result.ok = result.error.empty();
  if (!result.ok) {
    result.error = "The state could not be saved: " + result.error;
    result.savedAs.clear();
  }
  return result;
}

}  // namespace

SaveResult SaveState(const fs::path& file, const FullCalculator& calc, const LoadResult& loaded) {
  return WriteState(file, calc, loaded.leaveInPlace);
}

SaveResult SaveStateBeside(const fs::path& file, const FullCalculator& calc) {
  return WriteState(file, calc, true);
}

}  // namespace orvane
