// The ledger's coalitions box: two panes side by side showing the two most important standing coalitions, by a
// score that rewards a dominant target or leader, a major-power leader and many members.
#pragma once

#include <array>
#include <memory>
#include <vector>

class CCoalition;
class CCountryTag;
class CFixedWindow;
class CLedgerInterface;

class CLedgerCoalitionBox
{
public:
	// 400 for a dominant target, 200 for a dominant leader, 100 for a major-power leader, one a member; 0 for none.
	static int Score(const CCoalition* coalition, const CCountryTag& landDominant, const CCountryTag& navalDominant);
	// The two coalitions the panes show, the highest score first; a coalition that does not stand, and a missing
	// one, come last as none.
	static std::array<const CCoalition*, 2> Pick(const std::vector<std::unique_ptr<CCoalition>>& coalitions, const CCountryTag& landDominant,
		const CCountryTag& navalDominant);
	// Draws the current box: the left and right panes of its window.
	static void Draw(CLedgerInterface& ledger);
	// The pane shows the coalition's name, or "NO_COALITION" for none.
	static void FillPane(CFixedWindow& pane, const CCoalition* coalition);
};
