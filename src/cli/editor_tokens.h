#pragma once
// The finance editor windows without a window: "EditTVM.EPV=1000" types into a field,
// "EditTVM.BPayment" presses a button, "EditCF.SGCashFlow[2,1]=-500" types into a cell
// and presses Enter, "EditCF.SGCashFlow.insert=2" / ".delete=2" insert and delete rows.
// Edit (B24) in Finance mode opens them, as it opens the windows.
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "cli/session.h"

namespace orvane::cli {

// Whether the token names an editor window ("EditTVM.", "EditCF.", "EditMargin.").
bool IsWindowToken(std::string_view token);

// Acts on the open editors; a token for a closed window, an unknown control or a refused
// store is an error in `seen`.
void ApplyWindowToken(Calculator& calc, std::string_view token, Observed& seen);

// After every action: the events that open an editor, and the open editors follow the
// registers.
void AfterAction(Calculator& calc, const Event& e);
void RefreshWindows(const Calculator& calc);

// {"EditTVM": {"caption": ..., "fields": {...}, "grid": [[...]]}, ...} of the open ones.
// The open finance editors, then `more` (name, JSON object) of the other windows.
std::string WindowsJson(const std::vector<std::pair<std::string, std::string>>& more = {});
// The same for people: a line per open editor's fields, and the grid's rows.
std::string WindowsText();

}  // namespace orvane::cli
