/*
 * Families and units live in two vectors and every lookup is a linear scan, by id or by family and
 * description. Registration rejects a description already taken. A unit must name a family that
 * exists. Convert goes from one unit to its family's common unit and then back out to the other
 * unit.
 */
#include "engine/convert/conversion_registry.h"

#include <algorithm>

namespace orvane {

FamilyId ConversionRegistry::RegisterFamily(std::string description) {
  for (const Family& f : families_)
    if (f.description == description)
      throw ConversionError("The family \"" + description + "\" is registered already.");
  // The counter is raised before use, so the first family gets id 1. It never goes down, so an
  // unregistered family's id is not handed out again.
  families_.push_back({++lastFamily_, std::move(description)});
  return lastFamily_;
}

UnitId ConversionRegistry::AddUnit(Unit unit) {
  // Called only for its throw: a unit whose family id names nothing is refused before any check or
  // id is spent.
  FindFamily(unit.family);
  for (const Unit& u : units_)
    if (u.family == unit.family && u.description == unit.description)
      throw ConversionError("The unit \"" + unit.description + "\" is registered already.");
  // The id is taken only after the duplicate check passes, so a refused unit leaves the counter
  // unchanged.
  unit.id = ++lastUnit_;
  units_.push_back(std::move(unit));
  return lastUnit_;
}

UnitId ConversionRegistry::RegisterUnit(FamilyId family, std::string description, double factor) {
  // A factor unit carries null functions, which is what Convert and Factor test for.
  return AddUnit({0, family, std::move(description), factor, nullptr, nullptr});
}

UnitId ConversionRegistry::RegisterUnit(FamilyId family, std::string description,
                                        UnitFunction toCommon, UnitFunction fromCommon) {
  // A function unit's factor of 1 is never read, because Convert and Factor look at toCommon
  // first.
  return AddUnit({0, family, std::move(description), 1, toCommon, fromCommon});
}

std::vector<FamilyId> ConversionRegistry::Families() const {
  std::vector<FamilyId> out;
  for (const Family& f : families_) out.push_back(f.id);
  return out;
}

std::vector<UnitId> ConversionRegistry::Units(FamilyId family) const {
  std::vector<UnitId> out;
  for (const Unit& u : units_)
    if (u.family == family) out.push_back(u.id);
  return out;
}

const ConversionRegistry::Family& ConversionRegistry::FindFamily(FamilyId id) const {
  for (const Family& f : families_)
    if (f.id == id) return f;
  throw ConversionError("No family has the id " + std::to_string(id) + ".");
}

const ConversionRegistry::Unit& ConversionRegistry::FindUnitById(UnitId id) const {
  for (const Unit& u : units_)
    if (u.id == id) return u;
  throw ConversionError("No unit has the id " + std::to_string(id) + ".");
}

const std::string& ConversionRegistry::FamilyDescription(FamilyId family) const {
  return FindFamily(family).description;
}

const std::string& ConversionRegistry::UnitDescription(UnitId unit) const {
  return FindUnitById(unit).description;
}

// Unlike the Find...ById lookups, a miss gives an empty optional rather than a throw.
std::optional<UnitId> ConversionRegistry::FindUnit(FamilyId family,
                                                   std::string_view description) const {
  for (const Unit& u : units_)
    if (u.family == family && u.description == description) return u.id;
  return std::nullopt;
}

std::optional<double> ConversionRegistry::Factor(UnitId unit) const {
  const Unit& u = FindUnitById(unit);
  if (u.toCommon) return std::nullopt;
  return u.factor;
}

double ConversionRegistry::Convert(double value, UnitId from, UnitId to) const {
  const Unit& a = FindUnitById(from);
  const Unit& b = FindUnitById(to);
  if (a.family != b.family)
    throw ConversionError("\"" + a.description + "\" and \"" + b.description +
                          "\" are units of different families.");
  // Example with factor units: value 2 from a unit of factor 1000 to one of factor 0.001 gives
  // common 2000, then 2000 / 0.001 = 2000000.
  const double common = a.toCommon ? a.toCommon(value) : value * a.factor;
  return b.fromCommon ? b.fromCommon(common) : common / b.factor;
}

void ConversionRegistry::UnregisterFamily(FamilyId family) {
  // Units go first, then the family itself. An id with no family erases nothing and does not
  // throw.
  std::erase_if(units_, [family](const Unit& u) { return u.family == family; });
  std::erase_if(families_, [family](const Family& f) { return f.id == family; });
}

}  // namespace orvane
