// Draws our skins into a skin root folder:
//   skin_painter ROOT [--look DIR]
// Each skin becomes ROOT/NAME/ (main.bmp, the button images, Setup.xml) with a preview
// ROOT/NAME.png. --look also writes DIR/NAME-look.png, a sheet of every skin as the window would
// show it, with captions, the mode panel and each key group's three faces, for checking by eye.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QXmlStreamWriter>
#include <cstdio>
#include <map>

#include "skin_design.h"

namespace skins {
namespace {

// Indexed by Group, so this order must match the enum; the names become part of each key image's
// file name.
const char* const kGroupFiles[kGroupCount] = {"number",   "fn0",   "operation", "sto",
                                              "function", "stack", "fn1",       "fn2"};
// Indexed by FaceState: Normal, Pressed, Disabled.
const char* const kStateFiles[3] = {"n", "pressed", "disabled"};

// The body is kept apart because it is saved as BMP; every other image is keyed by the exact file
// name it is written under.
struct Images {
  QImage body;
  std::map<QString, QImage> files;  // file name -> image
  // std::map::at throws if the name was never drawn, so a group or state outside the drawn set
  // fails loudly instead of yielding an empty image.
  QImage Key(int group, int state) const {
    return files.at(QString("b_%1_%2.png").arg(kGroupFiles[group], kStateFiles[state]));
  }
};

// Draws 8 groups × 3 states of key faces, two window buttons, three mode tiles and the option
// pieces; every key face takes the size of keys[0].
Images DrawAll(const Theme& t, const Geometry& g) {
  Images im;
  im.body = DrawBody(t, g);
  const QSize keySize = g.keys[0].size();
  for (int group = 0; group < kGroupCount; ++group)
    for (int state = 0; state < 3; ++state)
      im.files[QString("b_%1_%2.png").arg(kGroupFiles[group], kStateFiles[state])] =
          DrawKey(t, keySize, static_cast<Group>(group), static_cast<FaceState>(state));
  im.files["b_close.png"] = DrawWindowButton(t, g.closeButton.size(), true);
  im.files["b_minimise.png"] = DrawWindowButton(t, g.minButton.size(), false);
  // All mode tiles take the size of the first mode button.
  for (int state = 0; state < 3; ++state)
    im.files[QString("mode_%1.png").arg(kStateFiles[state])] =
        DrawModeTile(t, g.modeButtons[0].size(), static_cast<FaceState>(state));
  const char* const parts[3] = {"left", "middle", "right"};
  // Small option rows have left, middle and right pieces; "red" is drawn inactive and "green"
  // active.
  for (int part = 0; part < 3; ++part) {
    im.files[QString("red_small_%1.png").arg(parts[part])] =
        DrawSegment(t, g.optionSmall, false, part);
    im.files[QString("green_small_%1.png").arg(parts[part])] =
        DrawSegment(t, g.optionSmall, true, part);
  }
  // The normal-sized option row is two-way, so only the left and right pieces are drawn.
  for (int part : {0, 2}) {
    im.files[QString("red_%1.png").arg(parts[part])] = DrawSegment(t, g.option, false, part);
    im.files[QString("green_%1.png").arg(parts[part])] = DrawSegment(t, g.option, true, part);
  }
  im.files["option_n.png"] = DrawBigOption(t, g.optionBig, false);
  im.files["option_pressed.png"] = DrawBigOption(t, g.optionBig, true);
  return im;
}

// Writes one element holding the rectangle's Top, Left, Width and Height, in that order.
void Rect(QXmlStreamWriter& w, const QString& name, const QRect& r) {
  w.writeStartElement(name);
  w.writeTextElement("Top", QString::number(r.top()));
  w.writeTextElement("Left", QString::number(r.left()));
  w.writeTextElement("Width", QString::number(r.width()));
  w.writeTextElement("Height", QString::number(r.height()));
  w.writeEndElement();
}

void Value(QXmlStreamWriter& w, const QString& name, int value) {
  w.writeTextElement(name, QString::number(value));
}

// Builds the whole Setup.xml in memory: button rectangles, both displays, the panels with their
// row offsets, and the theme's colours as packed numbers.
QByteArray SetupXml(const Theme& t, const Geometry& g) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  w.writeComment(QString(" %1 skin for Orvane2, drawn by skin_painter ").arg(t.name));
  w.writeStartElement("Orvane2");

  w.writeStartElement("Buttons");
  Value(w, "Font_Size", g.keyFont);
  // Eight rows of five keys cover all 40 rectangles; for example row 3, column 2 is written as
  // Button32 from keys[(3−1)·5 + 2 − 1] = keys[11].
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 5; ++c)
      Rect(w, QString("Button%1%2").arg(r).arg(c), g.keys[(r - 1) * 5 + c - 1]);
  Rect(w, "MinButton", g.minButton);
  Rect(w, "CloseButton", g.closeButton);
  for (int i = 0; i < 8; ++i) Rect(w, QString("BMode%1").arg(i + 1), g.modeButtons[i]);
  w.writeEndElement();

  w.writeStartElement("Display");
  w.writeStartElement("MainDisplay");
  Value(w, "Top", g.mainDisplay.top());
  Value(w, "Left", g.mainDisplay.left());
  Value(w, "Width", g.mainDisplay.width());
  Value(w, "Height", g.mainDisplay.height());
  Value(w, "Font_Size", g.mainFont);
  w.writeEndElement();
  w.writeStartElement("SecDisplay");
  Value(w, "Top", g.secDisplay.top());
  Value(w, "Left", g.secDisplay.left());
  Value(w, "Width", g.secDisplay.width());
  Value(w, "Height", g.secDisplay.height());
  Value(w, "NumberOfLines", g.lines);
  Value(w, "Font_Size", g.secFont);
  w.writeEndElement();
  w.writeEndElement();

  // Every panel shares the keypad rectangle; Skins and Mode are written as plain rectangles, while
  // Convert and Option add fonts and row offsets.
  const QRect& p = g.keypad;
  w.writeStartElement("Panels");
  w.writeStartElement("Convert");
  Value(w, "Top", p.top());
  Value(w, "Left", p.left());
  Value(w, "Width", p.width());
  Value(w, "Height", p.height());
  Value(w, "Font_Size", g.convertFont);
  Value(w, "LFamily_Top", g.familyTop);
  Value(w, "LInput_Top", g.inputTop);
  Value(w, "EFInput_Top", g.editInputTop);
  Value(w, "LResult_Top", g.resultTop);
  Value(w, "EFResult_Top", g.editResultTop);
  Value(w, "LConvert_Top", g.columnCaptionsTop);
  Value(w, "ASPConvert_Top", g.spinnerTop);
  Value(w, "ASPConvert_Height", g.spinnerHeight);
  Value(w, "LNumberFormat_Top", g.numberFormatTop);
  Value(w, "LDecimalC_Top", g.decimalsCTop);
  Value(w, "Button_Font_Size", g.convertButtonFont);
  w.writeEndElement();
  Rect(w, "Skins", p);
  w.writeStartElement("Option");
  Value(w, "Top", p.top());
  Value(w, "Left", p.left());
  Value(w, "Width", p.width());
  Value(w, "Height", p.height());
  Value(w, "Font_Size", g.optionFont);
  Value(w, "LRegisters_Top", g.registersTop);
  Value(w, "LNumFormat_Top", g.numFormatTop);
  Value(w, "LDecimals_Top", g.decimalsTop);
  Value(w, "LAngularMode_Top", g.angularTop);
  Value(w, "LDecSeparator_Top", g.decSeparatorTop);
  Value(w, "LDigitGroup_Top", g.digitGroupTop);
  Value(w, "BSkin_Top", g.skinButtonTop);
  Value(w, "BAbout_Top", g.aboutButtonTop);
  w.writeEndElement();
  Rect(w, "Mode", p);
  w.writeEndElement();

  w.writeStartElement("Color");
  // ColourNumber puts red in the low byte and blue in the high byte, so pure red (255, 0, 0) is
  // written as 255.
  Value(w, "MainDisplayColor", ColourNumber(t.mainDisplay));
  Value(w, "DisplayFontColor", ColourNumber(t.displayFont));
  Value(w, "SecDisplayColor", ColourNumber(t.secDisplay));
  Value(w, "StatusColor", ColourNumber(t.status));
  w.writeEndElement();

  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

// Shrinks the face to 8×8 and averages the luma of the pixels with alpha of at least 64, which
// skips the transparent corners; an average above 150 gives near-black text, anything else
// near-white, and so does a face with no opaque samples.
QColor CaptionColour(const QImage& face) {
  const QImage small = face.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0, count = 0;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      const QColor c = small.pixelColor(x, y);
      if (c.alpha() < 64) continue;
      sum += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
      ++count;
    }
  return count > 0 && sum / count > 150 ? QColor(25, 25, 30) : QColor(245, 245, 248);
}

void Caption(QPainter& p, const QRect& r, const QImage& face, const QString& text, int pt,
             bool enabled = true) {
  QFont f("DejaVu Sans");
  // Converts points to pixels at 96 per inch with integer division: 11 points becomes 1056 / 72 =
  // 14 pixels.
  f.setPixelSize(pt * 96 / 72);
  p.setFont(f);
  QColor c = CaptionColour(face);
  if (!enabled) c.setAlpha(110);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// Undoes DrawBody's flattening for the previews: only pixels exactly equal to the see-through
// colour become transparent, which works because DrawBody moves any body pixel off that colour.
QImage Transparent(const QImage& body) {
  QImage img = body.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == QColor(227, 0, 122)) img.setPixelColor(x, y, Qt::transparent);
  return img;
}

// The window as it looks in Scientific mode, or with the mode panel open.
QImage Window(const Theme& t, const Geometry& g, const Images& im, bool modePanel) {
  QImage img = Transparent(im.body);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawImage(g.closeButton.topLeft(), im.files.at("b_close.png"));
  p.drawImage(g.minButton.topLeft(), im.files.at("b_minimise.png"));

  QFont mainFont("DejaVu Sans");
  mainFont.setPixelSize(g.mainFont * 96 / 72);
  p.setFont(mainFont);
  p.setPen(t.displayFont);
  p.drawText(g.mainDisplay.adjusted(8, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, "1,234.5678");
  QFont statusFont("DejaVu Sans");
  // The status line uses a font one point smaller than the secondary display's.
  statusFont.setPixelSize((g.secFont - 1) * 96 / 72);
  p.setFont(statusFont);
  p.setPen(t.status);
  // The status text sits 17 pixels below the main display's bottom edge.
  p.drawText(QPoint(g.mainDisplay.left() + 8, g.mainDisplay.bottom() + 6 + 11),
             "Scientific  Deg  Base:10  Fix    Alarm Off");
  QFont tapeFont("DejaVu Sans Mono");
  tapeFont.setPixelSize(g.secFont * 96 / 72);
  p.setFont(tapeFont);
  p.setPen(t.displayFont);
  const QStringList tape = {
      " 2                          Enter", " 3                          +",
      "Total:                5.0000",      " 1.5                        x²",
      "Total:                2.2500",      " 2.25                       √x",
      "Total:                1.5000",      " 1234.5678                  Enter"};
  for (int i = 0; i < tape.size(); ++i)
    p.drawText(QPoint(g.secDisplay.left() + 6, g.secDisplay.top() + 4 + 16 * (i + 1) - 4), tape[i]);

  // The mode panel covers the keypad with the secondary display colour and returns before any keys
  // are drawn.
  if (modePanel) {
    const QRect& panel = g.keypad;
    p.setPen(Qt::NoPen);
    p.setBrush(t.secDisplay);
    p.drawRoundedRect(panel, 10, 10);
    const QStringList names = {"Scientific", "Finance", "Integer", "Stat/Eco",
                               "Custom",     "Convert", "Time",    "Complex"};
    for (int i = 0; i < 8; ++i) {
      // Mode button rectangles are stored relative to the panel, so each one is moved by the
      // panel's top-left corner.
      const QRect r = g.modeButtons[i].translated(panel.topLeft());
      // The first tile shows as selected, tiles 6 and 7 as disabled, and the caption check i < 6
      // dims those same two captions.
      const QImage& face = im.files.at(i == 0   ? "mode_pressed.png"
                                       : i >= 6 ? "mode_disabled.png"
                                                : "mode_n.png");
      p.drawImage(r.topLeft(), face);
      Caption(p, r, face, names[i], g.keyFont + 1, i < 6);
    }
    return img;
  }
  const QStringList captions = {"x²",    "√x", "y  ̽", "ʸ√x",  "Mode", "e  ̽",  "ln",  "10  ̽",
                                "Log",   "Fn", "x!",  "1/x",  "%",    "π",    "Rcl", "7",
                                "8",     "9",  "÷",   "Sto",  "4",    "5",    "6",   "×",
                                "LastX", "1",  "2",   "3",    "-",    "X<>Y", "0",   ".",
                                "+/-",   "+",  "R↓",  "Menu", "EEx",  "Del",  "CE",  "Enter"};
  for (int i = 0; i < 40; ++i) {
    // KeyGroup counts rows and columns from 1: index 20 is row 5, column 1.
    const int group = KeyGroup(i / 5 + 1, i % 5 + 1);
    // Key 20 is drawn pressed, and its caption moves down one pixel to match the sunken face.
    const QImage face = im.Key(group, i == 20 ? kPressed : kNormal);
    p.drawImage(g.keys[i].topLeft(), face);
    Caption(p, g.keys[i].translated(0, i == 20 ? 1 : 0), face, captions[i], g.keyFont);
  }
  return img;
}

// Every key group in its three states, and the option buttons.
QImage FaceSheet(const Theme& t, const Geometry& g, const Images& im) {
  const QSize k = g.keys[0].size();
  // Three columns of key faces with 8-pixel gaps, one row per group, plus 3·40 + 50 pixels below
  // for the option rows.
  QImage img(3 * (k.width() + 8) + 8, kGroupCount * (k.height() + 8) + 8 + 3 * 40 + 50,
             QImage::Format_ARGB32);
  img.fill(Mix(t.bodyTop, t.bodyBottom, 0.6));
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  const char* const names[kGroupCount] = {"7", "Fn0", "+", "Sto", "Fn", "Enter", "Fn1", "Fn2"};
  for (int group = 0; group < kGroupCount; ++group)
    for (int state = 0; state < 3; ++state) {
      const QRect r(8 + state * (k.width() + 8), 8 + group * (k.height() + 8), k.width(),
                    k.height());
      p.drawImage(r.topLeft(), im.Key(group, state));
      Caption(p, r, im.Key(group, state), names[group], g.keyFont, state != kDisabled);
    }
  int y = 8 + kGroupCount * (k.height() + 8);
  const char* const parts[3] = {"left", "middle", "right"};
  const char* const labels[3] = {"Fix", "Eng", "Sci"};
  // Two rows of three small segments; in each row the piece whose index equals the row is green,
  // so row 0 shows the left piece active and row 1 the middle one. Each row advances y by 38.
  for (int row = 0; row < 2; ++row, y += 38) {
    for (int part = 0; part < 3; ++part) {
      const QImage& seg =
          im.files.at(QString("%1_small_%2.png").arg(part == row ? "green" : "red", parts[part]));
      const QRect r(8 + part * (g.optionSmall.width() + 1), y, g.optionSmall.width(),
                    g.optionSmall.height());
      p.drawImage(r.topLeft(), seg);
      Caption(p, r, seg, labels[part], g.convertButtonFont);
    }
  }
  // A two-way row: an active left half and an inactive right half, one pixel apart.
  const QImage& left = im.files.at("green_left.png");
  const QImage& right = im.files.at("red_right.png");
  p.drawImage(8, y, left);
  Caption(p, QRect(QPoint(8, y), left.size()), left, "10", g.convertButtonFont);
  p.drawImage(9 + left.width(), y, right);
  Caption(p, QRect(QPoint(9 + left.width(), y), right.size()), right, "100", g.convertButtonFont);
  y += 38;
  const QImage& big = im.files.at("option_n.png");
  p.drawImage(8, y, big);
  Caption(p, QRect(QPoint(8, y), big.size()), big, "Change Skin", g.optionFont);
  return img;
}

// Reports the failing path on stderr; every caller stops with exit code 1 on false.
bool Save(const QImage& img, const QString& path, const char* format) {
  if (img.save(path, format)) return true;
  std::fprintf(stderr, "skin_painter: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace
}  // namespace skins

int main(int argc, char** argv) {
  // Qt wants a private runtime folder even offscreen; a build machine may have none.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // The folder goes under the temp directory and is restricted to the owner before it is named
    // in the environment.
    const QString runtime = QDir::tempPath() + "/skin_painter-runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
  }
  // The application is created only after the variable is set, so Qt finds it at startup.
  QGuiApplication app(argc, argv);
  using namespace skins;
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: skin_painter ROOT [--look DIR]\n");
    return 2;
  }
  const QString root = args[1];
  // --look is recognised only as the second argument followed by a folder; any other extra
  // arguments are ignored.
  const QString look = args.size() >= 4 && args[2] == "--look" ? args[3] : QString();
  const Geometry g = MakeGeometry();
  // Both themes share one geometry, so their Setup.xml files differ only in the theme name and
  // colours.
  for (const Theme& t : {GraphiteTheme(), PorcelainTheme()}) {
    const QString dir = root + "/" + t.name;
    // The first failure ends the program; files already written for an earlier skin stay on disk.
    if (!QDir().mkpath(dir)) {
      std::fprintf(stderr, "skin_painter: cannot create %s\n", qPrintable(dir));
      return 1;
    }
    const Images im = DrawAll(t, g);
    // DrawBody returns 24-bit RGB, so main.bmp carries no alpha; the see-through colour stands in
    // for transparency.
    if (!Save(im.body, dir + "/main.bmp", "BMP")) return 1;
    for (const auto& [name, img] : im.files)
      if (!Save(img, dir + "/" + name, "PNG")) return 1;
    QFile setup(dir + "/Setup.xml");
    if (!setup.open(QIODevice::WriteOnly) || setup.write(SetupXml(t, g)) < 0) {
      std::fprintf(stderr, "skin_painter: cannot write %s\n", qPrintable(setup.fileName()));
      return 1;
    }
    const QImage window = Window(t, g, im, false);
    // The preview is scaled to 300 pixels high, keeping its aspect ratio, and is saved beside the
    // skin folders rather than inside them.
    if (!Save(window.scaledToHeight(300, Qt::SmoothTransformation), root + "/" + t.name + ".png",
              "PNG"))
      return 1;
    if (!look.isEmpty()) {
      const QImage panel = Window(t, g, im, true);
      const QImage faces = FaceSheet(t, g, im);
      // Places the two windows and the face sheet with 10-pixel margins and gaps: they are drawn
      // at x 10, w + 20 and 2w + 30, which leaves 10 pixels on the right, and 20 extra rows give
      // 10 pixels top and bottom.
      QImage sheet(window.width() * 2 + faces.width() + 40,
                   std::max(window.height(), faces.height()) + 20, QImage::Format_ARGB32);
      sheet.fill(QColor(128, 128, 128));
      QPainter p(&sheet);
      p.drawImage(10, 10, window);
      p.drawImage(window.width() + 20, 10, panel);
      p.drawImage(window.width() * 2 + 30, 10, faces);
      // Ending the painter finishes all drawing before the sheet is saved.
      p.end();
      // The look folder is used as given; nothing here creates it.
      if (!Save(sheet, look + "/" + t.name + "-look.png", "PNG")) return 1;
    }
  }
  return 0;
}
