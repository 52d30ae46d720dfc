// A key shows what it does: in every mode, at every Fn level, whether the level was
// reached by switching into the mode or by reading the state file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/keys_test.h"

namespace orvane::test {
namespace {

struct ModeCase {
  int mode;
  const char* button;  // the mode panel's button, from Scientific
  const char* exponentCaption;  // what B82 reads
};

const ModeCase kModes[] = {
    {kModeScientific, "BMode1", "EEx"}, {kModeFinance, "BMode2", "EEx"},
    {kModeCustom, "BMode5", "EEx"},     {kModeStat, "BMode4", "EEx"},
    {kModeInteger, "BMode3", "\u219216"}, {kModeTime, "BMode7", "EEx"},
    {kModeComplex, "BMode8", "i"},
};

// The keys that reach a mode from any other: Integer mode is left only through "Float".
std::string Into(const Calculator& c, const ModeCase& target) {
  std::string keys;
  if (c.Mode() == target.mode) return keys;
  if (c.Mode() == kModeInteger) {
    keys = "B15 BMode4 ";
    if (target.mode == kModeScientific) return keys;
  }
  return keys + "B15 " + target.button;
}

// The keyboard's Fn acts in Time mode too, where the key is off.
std::string FnPresses(int fn) {
  std::string keys;
  for (int i = 0; i < fn; ++i) keys += " k:PageDown";
  return keys;
}

std::vector<KeyFace> GridFaces(const Calculator& c) {
  std::vector<KeyFace> faces;
  for (int i = 0; i < kGridKeyCount; ++i) faces.push_back(c.Face(static_cast<KeyId>(i)));
  return faces;
}

std::string Differences(const std::vector<KeyFace>& want, const std::vector<KeyFace>& got) {
  std::string out;
  for (int i = 0; i < kGridKeyCount; ++i)
    if (want[i].caption != got[i].caption || want[i].hint != got[i].hint ||
        want[i].enabled != got[i].enabled)
      out += std::string(KeyName(static_cast<KeyId>(i))) + ": \"" + want[i].caption +
             "\" / \"" + got[i].caption + "\" (" + want[i].hint + " / " + got[i].hint + ")  ";
  return out;
}

TEST(Captions, SameFacesHoweverTheLevelWasReached) {
  for (const ModeCase& target : kModes) {
    for (int fn = 0; fn < 3; ++fn) {
      const std::string where = "mode " + std::to_string(target.mode) + " Fn " +
                                std::to_string(fn);
      FullCalculator reference;
      Drive(reference, Into(reference, target) + FnPresses(fn));
      ASSERT_EQ(reference.Mode(), target.mode) << where;
      ASSERT_EQ(reference.Fn(), fn) << where;
      const auto want = GridFaces(reference);

      EXPECT_EQ(want[KeyIndex(KeyId::B82)].caption, target.exponentCaption) << where;
      for (int d = 0; d < 10; ++d)
        EXPECT_EQ(want[KeyIndex(kDigitKeys[d])].caption, std::string(1, '0' + d)) << where;

      // Switched into from every other mode, left at every level.
      for (const ModeCase& from : kModes) {
        for (int fromFn = 0; fromFn < 3; ++fromFn) {
          FullCalculator c;
          Drive(c, Into(c, from) + FnPresses(fromFn));
          Drive(c, Into(c, target));
          Drive(c, FnPresses((fn - c.Fn() + 3) % 3));
          EXPECT_EQ(Differences(want, GridFaces(c)), "")
              << where << " from mode " << from.mode << " Fn " << fromFn;
        }
      }
      // Read back from a state whose captions are another mode's.
      for (const ModeCase& from : kModes) {
        FullCalculator c;
        Drive(c, Into(c, from) + FnPresses(2));
        EditState(c, [&](CalcState& s) {
          s.mode = target.mode;
          s.fn = fn;
        });
        EXPECT_EQ(Differences(want, GridFaces(c)), "")
            << where << " restored over mode " << from.mode;
      }
    }
  }
}

// The captions name the operations: B82 types what it reads, a key with no operation at
// the level reads nothing, a key that keeps its level-0 operation keeps its caption.
TEST(Captions, KeysDoWhatTheyRead) {
  {
    FullCalculator c;
    Drive(c, "B15 BMode8 B15 BMode2 1 B82 2 B85");  // Complex, then Finance: "EEx"
    EXPECT_EQ(c.X(), 100);
  }
  {
    FullCalculator c;
    Drive(c, "B15 BMode8 B25 1 B82");  // Complex Fn 1: "i"
    EXPECT_EQ(c.Display(), "1+i");
  }
  {
    FullCalculator c;
    Drive(c, "B15 BMode3 255 B25 B25 B82");  // Integer Fn 2: "→16"
    EXPECT_EQ(c.Display(), "FF");
    Drive(c, "B15 BMode2 B25 B25");  // base 16 at Fn 2: the letters and "→10"
    EXPECT_EQ(c.Face(KeyId::B82).caption, "\u219210");
    EXPECT_EQ(c.Face(KeyId::B31).caption, "A");
  }
  {
    FullCalculator c;
    Drive(c, "B25");
    EXPECT_EQ(c.Face(KeyId::B34).caption, "\u03C0");  // Scientific Fn 1 keeps pi
    EXPECT_EQ(c.Face(KeyId::B34).hint, "Pi");
  }
  {
    FullCalculator c;
    EditState(c, [](CalcState& s) {
      s.mode = kModeStat;
      s.fn = 1;
    });
    EXPECT_EQ(c.Face(KeyId::B11).caption, "\u00A5\u2192$");  // the key says what it does
    Drive(c, "3 B11");  // no rate offline: X stays, the entry ends
    EXPECT_EQ(c.Display(), "3,000000");
  }
}

}  // namespace
}  // namespace orvane::test
