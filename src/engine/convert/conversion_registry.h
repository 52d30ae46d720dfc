#pragma once
// Families of units and the conversions between units of one family. A unit converts to
// its family's common unit and back either by a factor (multiply to, divide from) or by a
// pair of functions (temperatures, day counts). Every step is a double.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

using FamilyId = std::uint16_t;
using UnitId = std::uint16_t;

// Units of different families, an id that names nothing, a description used twice.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using UnitFunction = double (*)(double);

class ConversionRegistry {
 public:
  // Ids run 1, 2, 3 ... in registration order and are never given twice.
  FamilyId RegisterFamily(std::string description);
  UnitId RegisterUnit(FamilyId family, std::string description, double factor);
  UnitId RegisterUnit(FamilyId family, std::string description, UnitFunction toCommon,
                      UnitFunction fromCommon);

  std::vector<FamilyId> Families() const;
  std::vector<UnitId> Units(FamilyId family) const;
  const std::string& FamilyDescription(FamilyId family) const;
  const std::string& UnitDescription(UnitId unit) const;
  std::optional<UnitId> FindUnit(FamilyId family, std::string_view description) const;
  // The factor of a unit given by one; none for a unit given by functions.
  std::optional<double> Factor(UnitId unit) const;

  // from-common of `to` applied to to-common of `from`.
  double Convert(double value, UnitId from, UnitId to) const;

  void UnregisterFamily(FamilyId family);

 private:
  struct Family {
    FamilyId id;
    std::string description;
  };
  struct Unit {
    UnitId id;
    FamilyId family;
    std::string description;
    double factor;  // used when the functions are null
    UnitFunction toCommon;
    UnitFunction fromCommon;
  };
  const Family& FindFamily(FamilyId id) const;
  const Unit& FindUnitById(UnitId id) const;
  UnitId AddUnit(Unit unit);

  std::vector<Family> families_;
  std::vector<Unit> units_;
  FamilyId lastFamily_ = 0;
  UnitId lastUnit_ = 0;
};

// The sixteen families of the Convert panel, filled at the first call (the program makes
// that call before its first window) and never changed afterwards.
const ConversionRegistry& UnitRegistry();

}  // namespace orvane
