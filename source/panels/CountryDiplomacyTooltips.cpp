// The tooltips of the diplomacy tab: the shown country's name, government, relations and ideas, the flags, the
// send button, the army choice and the action rows.
#include "panels/CountryDiplomacyView.h"

#include "country/Country.h"
#include "country/Government.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "diplomacy/DiplomaticAction.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "panels/DiplomacyActionEntry.h"
#include "panels/DiplomacyCountryEntry.h"
#include "panels/DiplomacyUnitEntry.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "military/SubUnit.h"
#include "script/ValueText.h"

namespace
{
	// Turns a monthly change into a yearly one: 0.25 a month is shown as 3 a year.
	constexpr int RELATION_MONTHS = 12;
	struct SFlankLeaderLine
	{
		int slot;
		const char* key;
	};
	// Gives the order in which the flank leaders appear in the army tooltip.
	constexpr SFlankLeaderLine FLANK_LEADER_LINES[] = {{CUnit::FLANK_LEFT, "UNIT_LEFT_FLANK_LEADER_TOOLTIP"},
		{CUnit::FLANK_CENTRE, "UNIT_CENTER_FLANK_LEADER_TOOLTIP"}, {CUnit::FLANK_RIGHT, "UNIT_RIGHT_FLANK_LEADER_TOOLTIP"},
		{CUnit::FLANK_RESERVES, "UNIT_RESERVES_FLANK_LEADER_TOOLTIP"}};

	// The leader's name; empty for none or the placeholder.
	std::string LeaderName(const CLeader* leader)
	{
		// The placeholder is a real object and not null, so it needs its own test; without it, its
		// name would be shown as if it led the army.
		return leader != nullptr && leader != CLeader::GetNoLeader() ? leader->GetName() : std::string();
	}

	// The yearly relation change of one country towards another, with the text of its sources.
	std::string RelationChangeText(const CCountry& from, const CCountry& towards)
	{
		const CFixedPoint yearly = from.GetMonthlyRelationChange(towards.GetTag()) * CFixedPoint(RELATION_MONTHS);
		return Localise("RELATION_CHANGE_VALUE") + " " + FormatSignedValueColoured(yearly, 2, true) + "\n" +
			from.GetRelationChangeTooltip(towards.GetTag().GetIndex());
	}

	std::string RelationWithText(const CCountry& target, int value)
	{
		return Localise2("RELATION_WITH", "TARGET", target.GetName(), "VALUE", FormatIntColoured(value, true));
	}

	// The row of the list that holds the element, when it is of that class; null otherwise.
	template <class TEntry>
	const TEntry* FindDiplomacyRow(const CListBox* list, const CGuiObject& element)
	{
		if (list == nullptr)
			return nullptr;
		for (const CWindowHandle* row : list->GetRows())
			if (row->Contains(&element))
				return dynamic_cast<const TEntry*>(row);
		return nullptr;
	}

	// The names of the group's adopted ideas, from the first up to its level.
	std::vector<const CIdea*> AdoptedIdeas(const std::pair<const CIdeaGroup*, int>& group)
	{
		std::vector<const CIdea*> ideas;
		const std::vector<const CIdea*>& all = group.first->GetIdeas();
		// Bounded by the level and by the number of ideas: level 3 of a group with 7 ideas gives
		// the first three, and a level above the size gives them all. The group pointer must not
		// be null.
		for (int i = 0; i < group.second && i < static_cast<int>(all.size()); ++i)
			ideas.push_back(all[static_cast<std::size_t>(i)]);
		return ideas;
	}
}

// Chooses the helper by element name. The parts that do not need a selected country come first;
// the null test then covers everything below it, because the idea, name and relation helpers read
// m_Selected without testing it.
CTooltipInfo CCountryDiplomacyView::GetTooltip(const CGuiObject& element)
{
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	if (name == "send" || name == "unit_button" || name == "unit_text")
		return name == "send" ? GetActionTooltip(element) : GetUnitTooltip(element);
	// Action rows are recognised by the row that contains the element, not by name, and this must
	// come before the name tests so that a row answers for its own elements.
	if (const auto* row = FindDiplomacyRow<CDiplomacyActionEntry>(
			dynamic_cast<CListBox*>(FindActionElement("diplomacy_actions")), element))
		return row->GetTooltip(element);
	if (m_Selected == nullptr)
		return info;
	if (name == "idea_icon" || name == "idea_info_icon" || name == "idea_number_strip")
		return GetIdeaTooltip(element);
	if (name == "flag")
	{
		if (const CCountry* country = GetFlagCountry(element))
			info.text = country->GetName();
	}
	else if (name == "country_name")
		return GetCountryNameTooltip();
	else if (name == "government_type" && m_Selected->GetGovernment() != nullptr)
		info.text = m_Selected->GetGovernment()->GetDescriptionText();
	else if (name == "relation")
		return GetRelationTooltip(element);
	return info;
}

CTooltipInfo CCountryDiplomacyView::GetCountryNameTooltip() const
{
	CTooltipInfo info;
	const CCountry* player = GetPlayer();
	if (player == nullptr)
		return info;
	const int relation = WholeRelation(*m_Selected, *player);
	info.text = m_Selected->GetName() + " (" + std::to_string(relation) + ")";
	// The player's own country gets only the heading, since a relation to oneself has no meaning.
	if (m_Selected != player)
		info.description = RelationWithText(*m_Selected, relation) + "\n" + RelationChangeText(*player, *m_Selected);
	return info;
}

// Works on the rows of the country list, so the number is the relation to that row's country and
// not to the player. An element outside such a row gives an empty tooltip.
CTooltipInfo CCountryDiplomacyView::GetRelationTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const auto* row = FindDiplomacyRow<CDiplomacyCountryEntry>(FindList(GetWindow(), "country_list"), element);
	const CCountry* country = row != nullptr ? row->GetCountry().GetCountry() : nullptr;
	if (country == nullptr)
		return info;
	info.text = RelationWithText(*m_Selected, WholeRelation(*m_Selected, *country));
	info.description = RelationChangeText(*country, *m_Selected);
	return info;
}

// Serves two cases. The idea_icon element sums up all groups of the country, while the other idea
// elements describe the single group whose row holds them.
CTooltipInfo CCountryDiplomacyView::GetIdeaTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const auto& groups = m_Selected->GetIdeaGroups();
	if (element.GetTypeName() == "idea_icon")
	{
		int sum = 0;
		std::string ideas;
		for (const auto& group : groups)
		{
			// The level is counted even for a group without data, though no idea can be listed for
			// it. Levels 2 and 3 give a count of 5.
			sum += group.second;
			// Starts again at 0 for each group, so the first idea of a group has the first of the
			// two alternating prefixes.
			int position = 0;
			for (const CIdea* idea : group.first != nullptr ? AdoptedIdeas(group) : std::vector<const CIdea*>())
				ideas += std::string(position++ % 2 == 0 ? "\xA7Y" : "\xA7!") + idea->GetName() + "\n";
		}
		info.text = Localise1Text("CD_HAS_IDEAS", "COUNT", sum);
		if (sum >= 1)
			info.description = Localise("CD_HAS_THE_FOLLOWING_IDEAS") + "\n" + ideas;
		return info;
	}
	const auto* list = FindList(FindWindow("info"), "ideas");
	// m_IdeaPositions maps a row to its place in the group list, as the two need not agree. The
	// loop stops at the shorter of rows and positions, and -1 stands for no row found.
	int position = -1;
	if (list != nullptr)
		for (std::size_t i = 0; i < list->GetRows().size() && i < m_IdeaPositions.size(); ++i)
			if (list->GetRows()[i]->Contains(&element))
				position = m_IdeaPositions[i];
	// The stored position is checked against the present groups before use, because it was
	// recorded earlier and the selected country may have fewer groups now.
	if (position < 0 || position >= static_cast<int>(groups.size()) || groups[static_cast<std::size_t>(position)].first == nullptr)
		return info;
	const auto& group = groups[static_cast<std::size_t>(position)];
	info.text = LocaliseKey(group.first->GetName());
	// A group without an adopted idea shows its name alone, so the heading never stands above an
	// empty list.
	if (group.second < 1)
		return info;
	info.description = Localise("CD_HAS_THE_FOLLOWING_IDEAS") + "\n";
	for (const CIdea* idea : AdoptedIdeas(group))
		info.description += "\xA7Y" + idea->GetName() + "\n\xA7!" + idea->GetTooltip() + "\n";
	return info;
}

// Describes an army in the choice list: leader, location and strength, then its types and flank
// leaders. A missing leader or location leaves that part of its line empty.
CTooltipInfo CCountryDiplomacyView::GetUnitTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const auto* row = FindDiplomacyRow<CDiplomacyUnitEntry>(dynamic_cast<CListBox*>(FindActionElement("list")), element);
	const CUnit* unit = row != nullptr ? row->GetUnit() : nullptr;
	if (unit == nullptr)
		return info;
	CSubUnitTypeCounts counts;
	unit->GetTypeCounts(counts);
	info.text = Localise1("UNIT_LEADER_TOOLTIP", "NAME", LeaderName(unit->GetLeader())) + "\n" +
		Localise1("UNIT_LOCATION_TOOLTIP", "LOCATION", unit->GetLocation() != nullptr ? unit->GetLocation()->GetName() : std::string()) +
		"\n" +
		(unit->IsNavy() ? Localise1("UNIT_TOTAL_SHIPS_TOOLTIP", "NUM", std::to_string(counts.GetTotal()))
						: Localise1("UNIT_TOTAL_TROOPS_TOOLTIP", "NUM", FormatStrength(CFixedPoint(counts.GetTotal() * 1000))));
	// Types with a count of 0 are left out. The line break added after the loop sets the flank
	// leaders apart from the types.
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		if (counts.GetCurrent(type) != 0)
			info.description += GetSubUnitTypeText(type) + ": \xA7Y" + std::to_string(counts.GetCurrent(type)) + "\xA7W\n";
	info.description += "\n";
	for (const SFlankLeaderLine& line : FLANK_LEADER_LINES)
		if (const std::string leader = LeaderName(unit->GetFlankLeader(line.slot)); !leader.empty())
			info.description += Localise1(line.key, "LEADER", leader) + "\n";
	return info;
}

// Explains only why the pending action cannot be sent. When its rules hold, or nothing is pending,
// the tooltip stays empty.
CTooltipInfo CCountryDiplomacyView::GetActionTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	if (m_PendingAction != nullptr && !m_PendingAction->CheckRules())
		info.text = m_PendingAction->GetTooltip();
	return info;
}
