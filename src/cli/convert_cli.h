#pragma once
// orvane2-cli's conversion pieces: the --convert and --convert-list verbs, the tokens of
// the Convert panel and the personal-conversion window, and their parts of the report.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/session.h"
#include "cli/verbs.h"

namespace orvane::cli {

// ASPConvert=COLUMN:INDEX, EFInput=TEXT, BFixC, BEngC, BSciC, TBDecimalsC=N,
// PersonalConversion.CB1From=I .. .CB4To=I, PersonalConversion.BREset and .BClose.
std::optional<std::vector<Action>> ParseConversionToken(std::string_view token);

using JsonText = std::string (*)(std::string_view);
// {"family": ..., "from": ..., "to": ..., "input": ..., "result": ...}
std::string ConvertPanelJson(const Calculator& calc, JsonText json);
// [F1From, F1To, ... F4To], the editor's boxes as they stand.
std::string PersonalConversionJson(const Calculator& calc);

}  // namespace orvane::cli

int RunConvertVerb(const CliArgs& args);      // --convert FAMILY FROM TO VALUE
int RunConvertListVerb(const CliArgs& args);  // --convert-list
