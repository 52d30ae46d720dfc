/*
 * Loads a skin folder into a Skin and finds the skins a root folder offers. LoadSkin reads
 * main.bmp, then the image lists (each held to one size), then the values of Setup.xml, stopping
 * at the first failure with a message. The image lists must come first: the derived option and
 * convert panel positions are built from the option image sizes they set. SkinPreviews and
 * SkinNames list skins by the preview images in the root, and SkinFolder turns a chosen name into
 * a folder, falling back to Default.
 */
#include "ui/shell/skin.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <cmath>

namespace orvane::ui {
namespace {

// Pixel values beyond this are no window position; they would overflow the derived sums.
constexpr int kMaxCoordinate = 100000;

const char* const kCloseFiles[] = {"b_close.png", "b_minimise.png"};
const char* const kModeFiles[] = {"mode_n.png", "mode_pressed.png", "mode_disabled.png"};
const char* const kKeyFiles[] = {
    "b_number_n.png",    "b_number_pressed.png",    "b_number_disabled.png",
    "b_fn0_n.png",       "b_fn0_pressed.png",       "b_fn0_disabled.png",
    "b_operation_n.png", "b_operation_pressed.png", "b_operation_disabled.png",
    "b_sto_n.png",       "b_sto_pressed.png",       "b_sto_disabled.png",
    "b_function_n.png",  "b_function_pressed.png",  "b_function_disabled.png",
    "b_stack_n.png",     "b_stack_pressed.png",     "b_stack_disabled.png",
    "b_fn1_n.png",       "b_fn1_pressed.png",       "b_fn1_disabled.png",
    "b_fn2_n.png",       "b_fn2_pressed.png",       "b_fn2_disabled.png"};
const char* const kOptionSmallFiles[] = {"red_small_left.png",     "red_small_middle.png",
                                         "red_small_right.png",    "green_small_left.png",
                                         "green_small_middle.png", "green_small_right.png"};
const char* const kOptionFiles[] = {"red_left.png", "red_right.png", "green_left.png",
                                    "green_right.png"};
const char* const kOptionBigFiles[] = {"option_n.png", "option_pressed.png"};

QString WithSlash(const QString& folder) {
  return folder.endsWith('/') || folder.isEmpty() ? folder : folder + "/";
}

// Delphi-style rounding of the derived positions: to nearest, ties to even.
int Nearest(double v) {
  // std::nearbyint follows the current rounding mode, which by default gives 2.5 → 2 and 3.5 → 4.
  return static_cast<int>(std::nearbyint(v));
}

QString ImageError(const QString& file, const QImageReader& reader) {
  // Checking the reader's own path tells a missing file apart from one that exists but will not
  // decode.
  if (!QFileInfo::exists(reader.fileName())) return file + " is missing";
  return file + " cannot be read: " + reader.errorString();
}

// Empties the list, then fills it in order; every image must have the first one's size.
template <std::size_t N>
bool LoadList(const QString& folder, const char* const (&files)[N], std::array<QPixmap, N>& list,
              QString& error) {
  // Cleared first, so after a failure the entries from the failing image on are null rather than
  // the previous skin's.
  list.fill(QPixmap());
  QSize size;
  for (std::size_t i = 0; i < N; ++i) {
    QImageReader reader(folder + files[i], "png");
    const QImage image = reader.read();
    if (image.isNull()) {
      error = ImageError(files[i], reader);
      return false;
    }
    if (i == 0) {
      size = image.size();
    } else if (image.size() != size) {
      error = QString("%1 is %2 x %3 pixels; its list takes %4 x %5 from %6")
                  .arg(files[i])
                  .arg(image.width())
                  .arg(image.height())
                  .arg(size.width())
                  .arg(size.height())
                  .arg(files[0]);
      return false;
    }
    list[i] = QPixmap::fromImage(image);
  }
  return true;
}

// Reads the integer values of Setup.xml by their element paths below the root.
class SetupReader {
 public:
  explicit SetupReader(QDomElement root) : root_(std::move(root)) {}

  bool Int(const QStringList& path, int& out, bool coordinate = true) {
    QDomElement e = root_;
    for (const QString& name : path) {
      // Takes the first child of each name, so a repeated element after the first is ignored.
      e = e.firstChildElement(name);
      if (e.isNull()) {
        error_ = "Setup.xml: the element " + path.join('/') + " is missing";
        return false;
      }
    }
    // Signs and digits only: spaces inside, decimals and hex are refused here before toInt sees
    // them.
    static const QRegularExpression number("^[+-]?[0-9]+$");
    const QString text = e.text().trimmed();
    bool ok = number.match(text).hasMatch();
    // toInt also clears ok when the digits overflow an int, so "99999999999" gets the
    // not-whole-number message.
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok) {
      error_ = QString("Setup.xml: the value \"%1\" of %2 is not a whole number")
                   .arg(text, path.join('/'));
      return false;
    }
    // For example, 150000 or -150000 is refused here, which keeps later sums such as left + width
    // + 1 inside int.
    if (coordinate && (value > kMaxCoordinate || value < -kMaxCoordinate)) {
      error_ =
          QString("Setup.xml: the value %1 of %2 is out of range").arg(value).arg(path.join('/'));
      return false;
    }
    out = value;
    return true;
  }

  // Top, Left, Width, Height, each applied as soon as it is read.
  bool Rect(const QStringList& path, QRect& r) {
    int v = 0;
    // moveTop and moveLeft keep the size and setWidth and setHeight keep the corner, so each value
    // lands alone; on a failure, r keeps those already read.
    if (!Int(path + QStringList{"Top"}, v)) return false;
    r.moveTop(v);
    if (!Int(path + QStringList{"Left"}, v)) return false;
    r.moveLeft(v);
    if (!Int(path + QStringList{"Width"}, v)) return false;
    r.setWidth(v);
    if (!Int(path + QStringList{"Height"}, v)) return false;
    r.setHeight(v);
    return true;
  }

  bool Colour(const QStringList& path, QColor& c) {
    int v = 0;
    // Colours skip the coordinate range, since a packed colour is larger than 100000.
    if (!Int(path, v, false)) return false;
    // Red is the low byte, green the next and blue the third: 0x00FF8000 gives QColor(0, 128,
    // 255).
    c = QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    return true;
  }

  const QString& Error() const { return error_; }

 private:
  QDomElement root_;
  QString error_;
};

// Positions that follow from the values read.
void DeriveStatusLine(Skin& s) {
  // The status line sits 5 pixels below the main display, inset 8 on each side; with a SecDisplay
  // font size of 10, the status size is 9 and the height Nearest(9 * 96 / 72 * 1.5) = 18.
  s.statusFontSize = std::max(1, s.secDisplayFontSize - 1);
  const int height = std::max(12, Nearest(s.statusFontSize * 96.0 / 72.0 * 1.5));
  s.statusLine = QRect(s.mainDisplay.left() + 8, s.mainDisplay.top() + s.mainDisplay.height() + 5,
                       std::max(0, s.mainDisplay.width() - 16), height);
}

void DeriveConvertPanel(Skin& s) {
  ConvertPanelLayout& c = s.convert;
  const int w = c.panel.width();
  // Fields are centred by equal margins: a panel 300 wide with fieldLeft 10 gives fields 280 wide.
  const int fieldWidth = w - 2 * c.fieldLeft;
  c.inputField = QRect(c.fieldLeft, c.editInputTop, fieldWidth, c.fieldHeight);
  c.resultField = QRect(c.fieldLeft, c.editResultTop, fieldWidth, c.fieldHeight);
  c.spinner = QRect(c.fieldLeft, c.spinnerTop, fieldWidth, c.spinnerHeight);
  c.columnCaptionsLeft = c.fieldLeft;
  // In that panel the from and to captions start at 100 and 200, and Fix at Nearest(300 / 1.8) =
  // 167, with Eng and Sci each one pixel after the previous button.
  c.fromCaptionLeft = Nearest(w / 3.0);
  c.toCaptionLeft = Nearest(2.0 * w / 3.0);
  const QSize button = s.optionSmallSize;
  const int top = c.numberFormatTop - 5;
  c.fixButton = QRect(QPoint(Nearest(w / 1.8), top), button);
  c.engButton = QRect(QPoint(c.fixButton.left() + button.width() + 1, top), button);
  c.sciButton = QRect(QPoint(c.engButton.left() + button.width() + 1, top), button);
  c.decimalsTrackbar =
      QRect(Nearest(w / 1.8), c.decimalsTop, 3 * c.sciButton.width() + 2, button.height());
  c.thumbLength = Nearest(c.fontSize * 1.67);
  c.formatButtonFontSize = std::max(1, c.fontSize - 2);
}

template <std::size_t N>
void PlaceRow(std::array<QRect, N>& row, int panelWidth, int labelTop, QSize size) {
  // Truncated, not rounded: a panel 250 wide starts each row at 140. Buttons stand 5 pixels above
  // their label and 1 pixel apart.
  int left = static_cast<int>(panelWidth * 0.56);
  for (QRect& r : row) {
    r = QRect(QPoint(left, labelTop - 5), size);
    left = r.left() + r.width() + 1;
  }
}

void DeriveOptionPanel(Skin& s) {
  OptionPanelLayout& o = s.options;
  const int w = o.panel.width();
  PlaceRow(o.registers, w, o.registersTop, s.optionSize);
  PlaceRow(o.numFormat, w, o.numFormatTop, s.optionSmallSize);
  PlaceRow(o.angularMode, w, o.angularModeTop, s.optionSmallSize);
  PlaceRow(o.decSeparator, w, o.decSeparatorTop, s.optionSize);
  PlaceRow(o.digitGroup, w, o.digitGroupTop, s.optionSmallSize);
  // Spans three small buttons and their two gaps, as in the convert panel.
  o.decimalsTrackbar = QRect(Nearest(w / 1.8), o.decimalsTop, 3 * o.numFormat[2].width() + 2,
                             s.optionSmallSize.height());
  o.thumbLength = Nearest(o.fontSize * 1.67);
  // The two large buttons of a row stand side by side, centred in the panel.
  const QSize big = s.optionBigSize;
  const int gap = 8;
  // A panel 300 wide with big buttons 100 wide gives lefts 46 and 154; a panel too narrow for both
  // starts them at 0.
  const int left = std::max(0, (w - 2 * big.width() - gap) / 2);
  o.skinButton = QRect(QPoint(left, o.skinButtonTop), big);
  o.donateButton = QRect(QPoint(left + big.width() + gap, o.skinButtonTop), big);
  o.aboutButton = QRect(QPoint(left, o.aboutButtonTop), big);
  o.helpButton = QRect(QPoint(left + big.width() + gap, o.aboutButtonTop), big);
}

bool ReadSetup(const QString& folder, Skin& s, QString& error) {
  QFile file(folder + "Setup.xml");
  if (!file.exists()) {
    error = "Setup.xml is missing";
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    error = "Setup.xml cannot be read: " + file.errorString();
    return false;
  }
  QDomDocument doc;
  QString message;
  int line = 0, column = 0;
  // The parse position is put in the message so a skin author can find the fault in the file.
  if (!doc.setContent(&file, &message, &line, &column)) {
    error = QString("Setup.xml is not valid XML: %1 (line %2, column %3)")
                .arg(message)
                .arg(line)
                .arg(column);
    return false;
  }
  const QDomElement root = doc.documentElement();
  if (root.tagName() != "Orvane2") {
    error = "Setup.xml: the root element is " + root.tagName() + ", not Orvane2";
    return false;
  }
  SetupReader r(root);
  auto fail = [&] {
    error = r.Error();
    return false;
  };

  // Values are read in a fixed order and the first failure ends the read, so the message names
  // only the earliest missing or bad value.
  if (!r.Int({"Buttons", "Font_Size"}, s.buttonFontSize)) return fail();
  static const char* const kButtonNames[40] = {
      "Button11", "Button12", "Button13", "Button14", "Button15", "Button21", "Button22",
      "Button23", "Button24", "Button25", "Button31", "Button32", "Button33", "Button34",
      "Button35", "Button41", "Button42", "Button43", "Button44", "Button45", "Button51",
      "Button52", "Button53", "Button54", "Button55", "Button61", "Button62", "Button63",
      "Button64", "Button65", "Button71", "Button72", "Button73", "Button74", "Button75",
      "Button81", "Button82", "Button83", "Button84", "Button85"};
  // The 40 key rectangles go into keys in the order of kButtonNames, row digit first, then column.
  for (int i = 0; i < 40; ++i)
    if (!r.Rect({"Buttons", kButtonNames[i]}, s.keys[i])) return fail();
  if (!r.Rect({"Buttons", "MinButton"}, s.minButton)) return fail();
  if (!r.Rect({"Buttons", "CloseButton"}, s.closeButton)) return fail();
  static const char* const kModeNames[8] = {"BMode1", "BMode2", "BMode3", "BMode4",
                                            "BMode5", "BMode6", "BMode7", "BMode8"};
  for (int i = 0; i < 8; ++i)
    if (!r.Rect({"Buttons", kModeNames[i]}, s.modeButtons[i])) return fail();

  if (!r.Rect({"Display", "MainDisplay"}, s.mainDisplay)) return fail();
  if (!r.Int({"Display", "MainDisplay", "Font_Size"}, s.mainDisplayFontSize)) return fail();
  if (!r.Rect({"Display", "SecDisplay"}, s.secDisplay)) return fail();
  int lines = 0;
  if (!r.Int({"Display", "SecDisplay", "NumberOfLines"}, lines)) return fail();
  s.numberOfLines = std::clamp(lines, 1, 100);  // the tape store holds 100 lines
  if (!r.Int({"Display", "SecDisplay", "Font_Size"}, s.secDisplayFontSize)) return fail();
  // Needs mainDisplay and secDisplayFontSize, both read above.
  DeriveStatusLine(s);

  ConvertPanelLayout& c = s.convert;
  if (!r.Rect({"Panels", "Convert"}, c.panel)) return fail();
  const std::pair<const char*, int*> convertValues[] = {{"Font_Size", &c.fontSize},
                                                        {"LFamily_Top", &c.familyTop},
                                                        {"LInput_Top", &c.inputTop},
                                                        {"EFInput_Top", &c.editInputTop},
                                                        {"LResult_Top", &c.resultTop},
                                                        {"EFResult_Top", &c.editResultTop},
                                                        {"LConvert_Top", &c.columnCaptionsTop},
                                                        {"ASPConvert_Top", &c.spinnerTop},
                                                        {"ASPConvert_Height", &c.spinnerHeight},
                                                        {"LNumberFormat_Top", &c.numberFormatTop},
                                                        {"LDecimalC_Top", &c.decimalsTop},
                                                        {"Button_Font_Size", &c.buttonFontSize}};
  for (const auto& [name, field] : convertValues)
    if (!r.Int({"Panels", "Convert", name}, *field)) return fail();
  // Needs the convert values just read and optionSmallSize, which LoadSkin sets before calling
  // ReadSetup.
  DeriveConvertPanel(s);

  if (!r.Rect({"Panels", "Skins"}, s.skinsPanel)) return fail();

  OptionPanelLayout& o = s.options;
  if (!r.Rect({"Panels", "Option"}, o.panel)) return fail();
  const std::pair<const char*, int*> optionValues[] = {{"Font_Size", &o.fontSize},
                                                       {"LRegisters_Top", &o.registersTop},
                                                       {"LNumFormat_Top", &o.numFormatTop},
                                                       {"LDecimals_Top", &o.decimalsTop},
                                                       {"LAngularMode_Top", &o.angularModeTop},
                                                       {"LDecSeparator_Top", &o.decSeparatorTop},
                                                       {"LDigitGroup_Top", &o.digitGroupTop},
                                                       {"BSkin_Top", &o.skinButtonTop},
                                                       {"BAbout_Top", &o.aboutButtonTop}};
  for (const auto& [name, field] : optionValues)
    if (!r.Int({"Panels", "Option", name}, *field)) return fail();
  // Needs optionSize, optionSmallSize and optionBigSize from the image lists.
  DeriveOptionPanel(s);

  if (!r.Rect({"Panels", "Mode"}, s.modePanel)) return fail();

  if (!r.Colour({"Color", "MainDisplayColor"}, s.mainDisplayColor)) return fail();
  if (!r.Colour({"Color", "DisplayFontColor"}, s.displayFontColor)) return fail();
  if (!r.Colour({"Color", "SecDisplayColor"}, s.secDisplayColor)) return fail();
  if (!r.Colour({"Color", "StatusColor"}, s.statusColor)) return fail();
  return true;
}

// A name that would reach outside the skin root is no skin name.
bool PlainName(const QString& name) {
  // Rejects empty names, ".", "..", either path separator and NUL, so base + name + "/" stays one
  // level below the root.
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\\') && !name.contains(QChar(0));
}

}  // namespace

SkinLoadResult LoadSkin(const QString& folder, Skin& skin) {
  SkinLoadResult result;
  const QString dir = WithSlash(folder);
  skin.folder = dir;
  // The name is the last folder of the cleaned path: "skins/Blue/" gives "Blue".
  skin.name = QFileInfo(QDir::cleanPath(dir)).fileName();

  // The format given: the reader then skips asking every image plugin.
  QImageReader reader(dir + "main.bmp", "bmp");
  QImage background = reader.read();
  if (background.isNull()) {
    result.error = ImageError("main.bmp", reader);
    return result;
  }
  // Fields are written as loading goes, so after a failure the skin holds the new folder, name and
  // images up to the failure beside older values.
  skin.background = std::move(background);

  if (!LoadList(dir, kCloseFiles, skin.closeImages, result.error)) return result;
  if (!LoadList(dir, kModeFiles, skin.modeImages, result.error)) return result;
  if (!LoadList(dir, kKeyFiles, skin.keyImages, result.error)) return result;

  if (!LoadList(dir, kOptionSmallFiles, skin.optionSmall, result.error)) return result;
  // Each size is taken as soon as its list loads; the derived layouts in ReadSetup depend on it.
  skin.optionSmallSize = skin.optionSmall[0].size();
  if (!LoadList(dir, kOptionFiles, skin.option, result.error)) return result;
  skin.optionSize = skin.option[0].size();
  if (!LoadList(dir, kOptionBigFiles, skin.optionBig, result.error)) return result;
  skin.optionBigSize = skin.optionBig[0].size();

  if (!ReadSetup(dir, skin, result.error)) return result;
  // Only a run that passed every step is complete; otherwise error holds the reason.
  result.complete = true;
  return result;
}

QList<SkinPreview> SkinPreviews(const QString& root) {
  QList<SkinPreview> previews;
  QStringList seen;
  // Only files directly in the root are listed, hidden ones included, sorted by name, so the list
  // order is stable.
  const QFileInfoList files =
      QDir(root).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& f : files) {
    const QString file = f.fileName();
    // Any ".png" in the name counts, not only as the suffix.
    if (!file.contains(".png")) continue;
    // The name ends at the first dot: "Blue.png" and "Blue.old.png" both give "Blue", and the one
    // sorted first is kept; ".png" gives an empty name and is skipped.
    const QString name = file.left(file.indexOf('.'));
    if (name.isEmpty() || seen.contains(name)) continue;
    seen << name;
    previews.push_back({name, f.filePath()});
  }
  return previews;
}

QStringList SkinNames(const QString& root) {
  QStringList names;
  // Same order as the previews; a name here need not have a folder, which SkinFolder settles.
  for (const SkinPreview& p : SkinPreviews(root)) names << p.name;
  return names;
}

QString SkinFolder(const QString& root, const QString& name) {
  const QString base = WithSlash(root);
  // A name counts only when its folder holds main.bmp as a file; anything else, including names
  // from outside, resolves to Default/, whose presence is not checked here.
  if (PlainName(name) && QFileInfo(base + name + "/main.bmp").isFile()) return base + name + "/";
  return base + "Default/";
}

}  // namespace orvane::ui
