// The ledger's coalitions box: two panes side by side showing the two most important standing coalitions, by a
// score that rewards a dominant target or leader, a major-power leader and many members; each pane shows the
// coalition's name, its leader and its members with their costs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "country/CountryTag.h"

class CCoalition;
class CFixedWindow;
class CLedgerInterface;
class CListBox;

class CLedgerCoalitionBox
{
public:
	// The importance of a coalition against the game's land- and naval-dominant countries.
	struct CoalitionScore
	{
		CCountryTag landDominant;
		CCountryTag navalDominant;
		int operator()(const CCoalition* coalition) const { return Score(coalition, landDominant, navalDominant); }
	};

	// 400 for a dominant target, 200 for a dominant leader, 100 for a major-power leader, one a member; 0 for none.
	static int Score(const CCoalition* coalition, const CCountryTag& landDominant, const CCountryTag& navalDominant);
	// The two coalitions the panes show, the highest score first; a coalition that does not stand, and a missing
	// one, come last as none.
	static std::array<const CCoalition*, 2> Pick(const std::vector<std::unique_ptr<CCoalition>>& coalitions, const CCountryTag& landDominant,
		const CCountryTag& navalDominant);
	// Draws the current box: the left and right panes of its window; the coalitions shown are the box's rows.
	static void Draw(CLedgerInterface& ledger);
	// The pane shows the coalition's name, leader and members (a coalition without a leader only its name), or only
	// "NO_COALITION" for none. The member list keeps its scroll position.
	static void FillCoalitionPane(CLedgerInterface& ledger, CFixedWindow& pane, const CCoalition* coalition);
	// Appends the member's entry: its shield, name, and "( satellite )", "( leader )" or its coalition cost.
	static void AddCoalitionMemberEntry(CLedgerInterface& ledger, CListBox& list, const CCountryTag& member);
	// The text beside a member's name: "( " + the satellite or leader word + " )", or its cost and the currency sign.
	static std::string MemberText(const CCountryTag& member);
};
