/*
 * Manages the four personal conversion slots, each a pair of currency ordinals with -1 or anything
 * outside the offered range meaning unset. The editor works on copies, editFrom and editTo, which
 * are filled from the stored pairs on first use. Closing the editor copies them back and redraws
 * the key captions. Running a slot hands its pair's codes to ConvertXAtRate.
 */
#include "engine/convert/personal_conversions.h"

#include "engine/convert/currencies.h"
#include "engine/convert/currency_operation.h"

namespace orvane {

namespace {

// Only the first 147 ordinals count, so a stored 147..150 makes a slot unset just like -1.
bool Offered(int index) {
  return index >= 0 && index < kOfferedCurrencyCount;
}

// The editor's boxes start from the stored choices, the first time they are used.
PersonalConversions& Editor(Calculator& c) {
  PersonalConversions& p = c.Part<PersonalConversions>();
  // The copy is made once, so choices survive reopening the editor. Since closing commits them,
  // the copies still match the stored pairs afterwards.
  if (!p.editorFilled) {
    p.editFrom = p.from;
    p.editTo = p.to;
    p.editorFilled = true;
  }
  return p;
}

}  // namespace

bool PersonalIsSet(const PersonalConversions& p, int k) {
  return Offered(p.from[k]) && Offered(p.to[k]);
}

std::string PersonalCaption(const PersonalConversions& p, int k) {
  if (!PersonalIsSet(p, k)) return "F" + std::to_string(k + 1);
  // First letters of both codes: a pair of USD and EUR shows "U→E".
  return std::string(1, CurrencyCode(p.from[k])[0]) + "→" + std::string(1, CurrencyCode(p.to[k])[0]);
}

std::string PersonalHint(const PersonalConversions& p, int k) {
  if (!PersonalIsSet(p, k)) return "Personal conversion " + std::to_string(k + 1);
  return std::string(CurrencyDescription(p.from[k])) + " to " +
         std::string(CurrencyDescription(p.to[k]));
}

std::string PersonalRowLabel(int k) {
  return "F" + std::to_string(k + 1) + " : ";
}

void SetPersonalChoices(PersonalConversions& p, const std::array<int, 4>& from,
                        const std::array<int, 4>& to) {
  for (int k = 0; k < 4; ++k) {
    // Any choice outside the offered range is stored as -1.
    p.from[k] = Offered(from[k]) ? from[k] : -1;
    p.to[k] = Offered(to[k]) ? to[k] : -1;
  }
}

void RunPersonalConversion(Calculator& c, int k) {
  const PersonalConversions& p = c.Part<PersonalConversions>();
  if (!PersonalIsSet(p, k)) return;
  // A personal key is a quick currency key with the user's pair.
  ConvertXAtRate(c, CurrencyCode(p.from[k]), CurrencyCode(p.to[k]), "F" + std::to_string(k + 1));
}

void OpenPersonalEditor(Calculator& c) {
  Editor(c);
  c.PostEvent(EventKind::OpenPersonalConversion);
}

void PersonalKeyCaptions(Calculator& c) {
  const int fn = c.Fn();
  // Levels above 1 have no personal keys, so their captions are left alone.
  if (fn > 1) return;
  const PersonalConversions& p = c.Part<PersonalConversions>();
  // At Fn 1 first is 2, so B14 shows slot 2 (F3) and B24 slot 3 (F4).
  const int first = fn * 2;  // F1, F2 at Fn 0; F3, F4 at Fn 1
  c.SetKeyCaption(KeyId::B14, PersonalCaption(p, first), PersonalHint(p, first));
  c.SetKeyCaption(KeyId::B24, PersonalCaption(p, first + 1), PersonalHint(p, first + 1));
  c.SetKeyCaption(KeyId::B34, "Edit", "Edit personal conversion");
}

void ChoosePersonalCurrency(Calculator& c, int k, bool target, int index) {
  // An index of -1 is accepted and clears that side. Any other value outside the offered range, or
  // a slot outside 0..3, is ignored.
  if (k < 0 || k > 3 || index < -1 || index >= kOfferedCurrencyCount) return;
  PersonalConversions& p = Editor(c);
  (target ? p.editTo : p.editFrom)[k] = index;
}

void ResetPersonalEditor(Calculator& c) {
  PersonalConversions& p = Editor(c);
  // Clears only the editor's copies; the stored pairs change only when the editor closes.
  p.editFrom.fill(-1);
  p.editTo.fill(-1);
}

void ClosePersonalEditor(Calculator& c) {
  const InputStep step(c);
  PersonalConversions& p = Editor(c);
  // The whole arrays replace the stored pairs, and every value in them has already passed
  // ChoosePersonalCurrency's range check.
  p.from = p.editFrom;
  p.to = p.editTo;
  // The keys show the new captions at once where the level shows them.
  c.SetKeyCaptions();
}

}  // namespace orvane
