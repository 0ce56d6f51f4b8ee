/*
 * Finds the tooltip for an element from its type name and its scope, with the unit's figures read
 * at the moment of asking. GetTooltip first settles shields, the detail elements and two buttons,
 * then passes the rest to the army's or the navy's method. Flank elements are recognised by the
 * same name prefixes the panel uses when filling them, so names, scopes and these tests have to
 * change together. An element that nothing matches gets an empty tooltip.
 */
#include "warviews/SingleUnitPanel.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/FlankDesigner.h"
#include "warviews/ShipListEntry.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	struct SPanelFlankName
	{
		const char* prefix;
		int flank;
	};
	// The prefixes must agree with those of FLANK_ROWS in the panel's refresh code.
	constexpr SPanelFlankName PANEL_FLANK_NAMES[] = {{"left_", CUnit::FLANK_LEFT}, {"center_", CUnit::FLANK_CENTRE},
		{"right_", CUnit::FLANK_RIGHT}, {"reserve_", CUnit::FLANK_RESERVES}};

	// The flank of an element named prefix + one of the endings ("left_shield" gives the left flank); -1 for none.
	int FindPanelFlank(const std::string& name, std::initializer_list<const char*> endings)
	{
		// The whole name has to match, so "left_morale_frame" isn't found by the ending "morale"
		// and callers list both endings.
		for (const SPanelFlankName& entry : PANEL_FLANK_NAMES)
			for (const char* ending : endings)
				if (name == std::string(entry.prefix) + ending)
					return entry.flank;
		return -1;
	}

	// Joins the figures of phases 0 to 2 with backslashes, green above zero and red otherwise. The
	// first initiative figure is green whatever its value: 0, 1.5, -0.5 gives red, green, red for
	// attack, but green, green, red for initiative. The member pointer lets attack, defence and
	// initiative share the loop.
	std::string ColouredPhaseValues(const CArmy& army, int flank, CFixedPoint (CUnit::*value)(int, int) const, bool initiative)
	{
		std::string text;
		for (int phase = 0; phase < 3; ++phase)
		{
			const CFixedPoint figure = (army.*value)(flank, phase);
			const char colour = (initiative && phase == 0) || figure > CFixedPoint() ? 'G' : 'R';
			text += (phase > 0 ? " \\ " : "") + ColouredFixedPoint(figure, colour, 2);
		}
		return text;
	}

	// An index outside the list, or an empty place in it, gives an empty text.
	std::string AdjectiveOfCountry(int index)
	{
		const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
		return index >= 0 && index < static_cast<int>(countries.size()) && countries[static_cast<std::size_t>(index)] != nullptr
			? countries[static_cast<std::size_t>(index)]->GetTag().GetAdjective() : std::string();
	}

}

int CSingleUnitPanel::GetTypeOfIconFrame(int frame)
{
	// Frame 8 gives 7 and frame 9 gives 0 again. There is no upper limit here, so the caller
	// checks the result against the number of types.
	return frame > 8 ? frame - 9 : frame - 1;
}

// One pass, with -1 marking that no speed was met yet. For 4, 3, 5, 3: 4 becomes the slowest; 3
// replaces it and moves 4 to next; 5 isn't below 4; the second 3 equals the slowest and changes
// nothing. The result is 3 and 4. An empty list gives -1 and 100.
void CSingleUnitPanel::FindSlowestSpeeds(const std::vector<CFixedPoint>& speeds, CFixedPoint& slowest, CFixedPoint& next)
{
	const CFixedPoint none = CFixedPoint(-1);
	slowest = none;
	next = CFixedPoint(100);
	for (const CFixedPoint speed : speeds)
	{
		if (slowest == none || speed < slowest)
		{
			if (slowest != none && slowest < next)
				next = slowest;
			slowest = speed;
		}
		else if (slowest < speed && speed < next)
			next = speed;
	}
}

CTooltipInfo CSingleUnitPanel::GetFlankDesignerTooltip(const CGuiObject& element) const
{
	return m_FlankDesigner->GetTooltip(element);
}

CTooltipInfo CSingleUnitPanel::GetTooltip(const CGuiObject& element) const
{
	const CUnit* unit = GetUnit();
	if (unit == nullptr)
		return CTooltipInfo();
	const std::string name = element.GetTypeName();
	const std::string& scope = element.GetScope();
	const int shieldFlank = FindPanelFlank(name, {"shield"});
	if (shieldFlank >= 0 && unit->IsArmy())
	{
		CTooltipInfo info;
		// The same choice as for the flag drawn on the shield, so the text names the country
		// shown.
		const int country = PickDominantCountry(*unit->AsArmy(), shieldFlank);
		info.text = Localise1("FLANK_SHIELD", "WHO", AdjectiveOfCountry(country));
		return info;
	}
	// The detail window and the flank designer share this scope; the detail window answers first
	// when both are open. With neither visible, the tests below go on.
	if (scope == "subunit_detail")
	{
		if (m_DetailWindow->IsVisible())
			return m_DetailWindow->GetTooltip(element);
		if (m_FlankDesigner->IsVisible())
			return m_FlankDesigner->GetTooltip(element);
	}
	// Tested before the split by kind, since this text needs only the sub-units' speeds.
	if (name == "detach_slowest")
		return GetDetachSlowestTooltip(*unit);
	if (name == "consolidate_button")
	{
		CTooltipInfo info;
		info.text = Localise("CONSOLIDATE_BUTTON");
		info.description = Localise("CONSOLIDATE_BUTTON_DESC");
		return info;
	}
	if (const CArmy* army = unit->AsArmy())
		return GetArmyTooltip(*army, element);
	if (unit->IsNavy())
		return GetNavyTooltip(element);
	return CTooltipInfo();
}

// Goes through the sub-units twice: first to find the slowest speed, then to list those that have
// it, one per line.
CTooltipInfo CSingleUnitPanel::GetDetachSlowestTooltip(const CUnit& unit) const
{
	CTooltipInfo info;
	std::vector<CFixedPoint> speeds;
	for (const CSubUnit* subUnit : unit.GetSubUnits())
		speeds.push_back(subUnit->GetSpeed());
	CFixedPoint slowest;
	CFixedPoint next;
	FindSlowestSpeeds(speeds, slowest, next);
	std::string list;
	int slow = 0;
	for (const CSubUnit* subUnit : unit.GetSubUnits())
		if (subUnit->GetSpeed() == slowest)
		{
			// The count rises after the test, so the line break comes before each entry but the
			// first. The \xA7 escapes end where they should because Y and ! aren't hexadecimal
			// digits; a digit or a letter from A to F there would become part of the escape.
			list += (slow++ > 0 ? "\n" : "") + std::string("\xA7Y") + subUnit->GetName() + "\xA7! (" +
				Localise(GetSubUnitTypeKey(subUnit->GetType()).c_str()) + ")";
		}
	// When all sub-units are equally slow nothing faster would remain, and next may be just the
	// starting value 100, so another text is used. A unit without sub-units also comes here, as 0
	// equals 0.
	if (slow == unit.GetNumSubUnits())
		info.text = Localise("DETACH_SLOWEST_TIP_EQUAL");
	else
		info.text = Localise3("DETACH_SLOWEST_TIP", "SPEED", FormatValueColoured(slowest, 2, true), "NEWSPEED",
			FormatValueColoured(next, 2, true), "BRIGADES", list);
	return info;
}

// The tests run in order and the first match answers. A known scope with an unknown name mostly
// falls through to the later tests.
CTooltipInfo CSingleUnitPanel::GetArmyTooltip(const CArmy& army, const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	const std::string& scope = element.GetScope();
	if (scope == "singleunit_typeicon")
	{
		for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
			if (name == GetSubUnitTypeName(type))
				return BuildCombatValueTooltipForRange(type, army.GetSubUnits());
		// Icons may be named by type or by place: "slot3" is place 2, as the names count from 1.
		for (int slot = 0; slot < 7; ++slot)
			if (name == "slot" + IntToString(slot + 1))
				return BuildCombatValueTooltipForRange(GetSlotType(slot), army.GetSubUnits());
	}
	const int portraitFlank = FindPanelFlank(name, {"portrait"});
	// The scope is set by RefreshFlanks, so a portrait it hasn't filled isn't answered here.
	if (scope == "SingleUnitPanel" && portraitFlank >= 0)
	{
		const CLeader* leader = army.GetFlankLeader(portraitFlank);
		if (leader->IsReal())
			return leader->GetTooltip();
		info.text = Localise(portraitFlank == CUnit::FLANK_RESERVES ? "UNITVIEW_RESERVE_NO_LEADER" : "UNITVIEW_FLANK_NO_LEADER");
		info.description = Localise("UNITVIEW_PORTRAIT_TOOLTIP_DELAYED");
		return info;
	}
	const CCountry* country = army.GetCountry().GetCountry();
	const int moraleFlank = FindPanelFlank(name, {"morale_frame", "morale"});
	if (moraleFlank >= 0)
	{
		info.text = Localise2("MORALE_FRAME", "VALUE", FixedPointToDisplayString(army.GetFlankMorale(moraleFlank), 2), "MAX",
			FixedPointToDisplayString(country != nullptr ? country->GetLandMorale() : CFixedPoint(), 2));
		info.description = country != nullptr ? country->GetLandMoraleText() : std::string();
		return info;
	}
	const int frontageFlank = FindPanelFlank(name, {"frontage_frame", "frontage"});
	if (frontageFlank >= 0)
	{
		// The call also writes its explanation into the description through the pointer; the
		// panel's refresh passes null because it needs only the number.
		const CFixedPoint frontage = army.GetFlankFrontage(frontageFlank, &info.description);
		info.text = Localise2("FRONTAGE_FRAME", "VALUE", FixedPointToDisplayString(frontage, 1), "ALLOW",
			FixedPointToDisplayString(NMilitary::BASE_FRONTAGE, 0)) + "\n" + Localise("FRONTAGE_EXPLANATION");
		return info;
	}
	if (scope == "unitpanel_typeicon")
	{
		const auto* icon = dynamic_cast<const CIcon*>(&element);
		// An element that isn't an icon gives -1, as does frame 0, and the text stays empty.
		const int type = icon != nullptr ? GetTypeOfIconFrame(icon->GetFrame()) : -1;
		if (type >= 0 && type < NUM_SUBUNIT_TYPES)
			info.text = LocaliseKey(GetSubUnitTypeName(type));
		return info;
	}
	// "left_martial_value" gives three parts with "martial" in the middle; "left_total_subunits"
	// gives three and "left_total_subunits_amount" four, and both of these go on to the flank
	// totals.
	const std::vector<std::string> parts = StringSplit(name, '_');
	if (parts.size() == 3 && parts[1] == "martial" && parts[2] == "value")
		info.text = Localise("LEADER_MARTIAL_VALUE");
	else if (parts.size() >= 3 && parts[1] == "total" && parts[2] == "subunits")
		return GetFlankTotalTooltip(army, parts);
	return info;
}

CTooltipInfo CSingleUnitPanel::GetFlankTotalTooltip(const CArmy& army, const std::vector<std::string>& parts) const
{
	CTooltipInfo info;
	// Only the four-part name ending in "amount" gets the troop and combat figures; the plain
	// count gets a fixed text.
	if (parts.size() != 4 || parts[3] != "amount")
	{
		info.text = Localise("NUM_SUBUNITS");
		return info;
	}
	// A first part other than right, center or reserve counts as the left flank.
	const int flank = parts[0] == "right" ? CUnit::FLANK_RIGHT : parts[0] == "center" ? CUnit::FLANK_CENTRE
		: parts[0] == "reserve" ? CUnit::FLANK_RESERVES : CUnit::FLANK_LEFT;
	CSubUnitTypeCounts counts;
	army.GetTypeCounts(counts, flank);
	info.text = Localise2("TOTAL_TROOPS", "NUM", IntToString(counts.GetTotal()), "MAX", IntToString(counts.GetMaximumTotal()));
	info.description = Localise1("UNIT_ATTACK", "NUM", ColouredPhaseValues(army, flank, &CUnit::GetFlankAttack, false)) + "\n" +
		Localise1("UNIT_DEFENSE", "NUM", ColouredPhaseValues(army, flank, &CUnit::GetFlankDefense, false)) + "\n" +
		Localise1("UNIT_INITIATIVE", "NUM", ColouredPhaseValues(army, flank, &CUnit::GetFlankInitiative, true)) + "\n";
	return info;
}

// The two fixed names are tested first, so a ship row isn't asked about them. For the others, the
// first row that contains the element gives the tooltip.
CTooltipInfo CSingleUnitPanel::GetNavyTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	if (name == "ship_amount")
		info.text = Localise("NUM_SHIPS_IN_SUBUNIT");
	else if (name == "load_capacity_amount")
		info.text = Localise("LOAD_CAPACITY_DESC");
	else
		for (const auto& row : m_ShipRows)
			if (row->Contains(&element))
				return row->GetTooltip(element);
	return info;
}
