/*
 * Shows the siege of one province: leaders, attrition, morale, troops, fortress and progress, plus
 * the button that orders an assault. It stores the province id and finds the siege again for each
 * call, so a siege that has ended is noticed instead of being used. SetProvince leads to Refresh,
 * which writes the title and shows the window; Update then renews the fields and returns false
 * when the view should end. The assault button, its click and its tooltip all rely on
 * GetAssaultBlockers, so they agree on whether an assault is possible.
 */
#include "warviews/SiegeView.h"

#include <algorithm>

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/AssaultCommand.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/Siege.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"

namespace
{
	// These two are indexes into CSubUnitTypeCounts; FootSoldiers covers the types below them.
	constexpr int ARTILLERY = 5;
	constexpr int CAVALRY = 4;

	// The defending armies: the controller's armies in the province that shelter in its fortress.
	std::vector<const CUnit*> DefendingArmies(const CProvince& province)
	{
		std::vector<const CUnit*> armies;
		for (const CUnit* unit : province.GetUnits())
		{
			const CArmy* army = unit->AsArmy();
			if (army != nullptr && army->IsHidden() && unit->GetCountry().GetIndex() == province.GetController().GetIndex())
				armies.push_back(unit);
		}
		// The order of the province's unit list is kept. Callers use the first army for the
		// leader, attrition and morale, and add up all of them for the troops.
		return armies;
	}

	// Sums types 0 to 3, leaving out cavalry and artillery, which have fields of their own.
	int FootSoldiers(const CSubUnitTypeCounts& counts)
	{
		return counts.GetCurrent(0) + counts.GetCurrent(1) + counts.GetCurrent(2) + counts.GetCurrent(3);
	}

	// A bar's frame from a morale: a morale of 1.0 or more fills it; frame 0 would run the sprite's animation.
	int SmallMoraleFrame(CFixedPoint morale)
	{
		// A morale of 0.5 gives frame 50, 2.5 is capped to 100, and 0.004 would give 0 but is
		// raised to 1.
		return std::max(static_cast<int>(std::min(morale.ToFloat(), 1.0f) * 100.0f), 1);
	}

	CTooltipInfo LeaderTooltip(const CLeader* leader)
	{
		// A leader that is not real is treated like no leader at all.
		if (leader != nullptr && leader->IsReal())
			return leader->GetTooltip();
		CTooltipInfo info;
		info.text = Localise("NO_LEADER_TOOLTIP");
		return info;
	}
}

CSiegeView::CSiegeView(CViewContext& context)
	: CBattleWindowView(context, "siege")
	, m_AssaultCallback(this, &CSiegeView::OnAssault)
	, m_CloseCallback(this, &CSiegeView::OnClose)
{
	// Called from this body, when both callbacks exist and a virtual call already reaches this
	// class's OnWindowCreated.
	CreateHiddenWindow();
}

// A button missing from the window type is skipped, and the view then works without it.
void CSiegeView::OnWindowCreated()
{
	m_Window->SetScope("siegeview");
	if (auto* assault = dynamic_cast<CGuiControl*>(m_Window->FindChild("assault_button")))
		assault->Connect(&m_AssaultCallback);
	if (auto* close = dynamic_cast<CGuiControl*>(m_Window->FindChild("closebutton")))
		close->Connect(&m_CloseCallback);
}

CSiege* CSiegeView::GetSiege() const
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(m_ProvinceId);
	auto* siege = province != nullptr ? dynamic_cast<CSiege*>(province->GetSiege()) : nullptr;
	// A siege without attackers is treated as none, so callers never show one that nobody is
	// conducting.
	return siege != nullptr && !siege->GetAttackers().empty() ? siege : nullptr;
}

void CSiegeView::SetProvince(int provinceId)
{
	m_ProvinceId = provinceId;
	Refresh();
}

void CSiegeView::Refresh()
{
	const CSiege* siege = GetSiege();
	// Without a siege the window keeps its present state; hiding it is not done here.
	if (m_Window == nullptr || siege == nullptr)
		return;
	SetBattleText(*m_Window, "siegeview_title", siege->GetCombatName());
	m_Window->Show();
	UpdateFields(*siege);
	// A close request left from earlier must not end the view that has just been shown.
	m_CloseRequested = false;
}

bool CSiegeView::Update()
{
	const CSiege* siege = GetSiege();
	if (m_Window == nullptr || siege == nullptr)
		return false;
	if (m_CloseRequested)
	{
		// Closing also clears the selection, and the request is used up so that it acts once.
		m_Context.GetState().ClearSelection();
		m_CloseRequested = false;
		return false;
	}
	// Refresh leaves this button alone, so its state is settled by the first Update after it.
	SetButtonEnabled(m_Window->FindChild("assault_button"), GetAssaultBlockers() == 0);
	UpdateFields(*siege);
	return true;
}

// Returns a set of bits, where 0 means that the player may assault. With no siege it still reports
// a reason, so callers testing for 0 need no check of their own.
int CSiegeView::GetAssaultBlockers() const
{
	const CSiege* siege = GetSiege();
	return siege != nullptr ? siege->GetAssaultBlockers(m_Context.GetPlayerTag()) : CSiege::BLOCKED_NOT_LEADING;
}

void CSiegeView::OnAssault()
{
	const CSiege* siege = GetSiege();
	// Asked again at the click, because the situation may have changed since Update enabled the
	// button.
	if (siege == nullptr || GetAssaultBlockers() != 0)
		return;
	for (const CUnit* unit : siege->GetAttacker()->GetUnits())
	{
		// The attacking side may include units of other countries. The first one of the player
		// carries the order, and the return keeps a second from being posted.
		if (unit->GetCountry().GetIndex() == m_Context.GetPlayerTag().GetIndex())
		{
			m_Context.PostCommand(std::make_unique<CAssaultCommand>(*unit));
			return;
		}
	}
}

const CLeader* CSiegeView::AttackerLeader(const CSiege& siege)
{
	// The commander is not asked for when the side has no units.
	return siege.GetAttacker()->GetUnits().IsEmpty() ? nullptr : siege.GetAttacker()->GetCommander();
}

const CLeader* CSiegeView::DefenderLeader(const CProvince& province)
{
	const std::vector<const CUnit*> armies = DefendingArmies(province);
	return armies.empty() ? nullptr : armies.front()->GetLeader();
}

void CSiegeView::UpdateFields(const CSiege& siege)
{
	const CProvince& province = *siege.GetLocation();
	const std::vector<const CUnit*> defenders = DefendingArmies(province);
	const CCombatSide& attackers = *siege.GetAttacker();
	const CLeader* attackerLeader = AttackerLeader(siege);
	const CLeader* defenderLeader = DefenderLeader(province);
	SetBattleText(*m_Window, "attacker_leader_name", attackerLeader != nullptr ? attackerLeader->GetName() : Localise("LEADER_NOBODY"));
	SetBattleText(*m_Window, "defender_leader_name", !defenders.empty() && defenderLeader != nullptr ? defenderLeader->GetName()
																									  : Localise("LEADER_NOBODY"));
	ShowBattleElement(*m_Window, "attacker_portrait", true);
	ShowBattleElement(*m_Window, "defender_portrait", true);
	CViewContext::SetFlagElement(FindElement(*m_Window, "attacker_shield"), siege.GetMainAttacker().GetIndex());
	CViewContext::SetFlagElement(FindElement(*m_Window, "defender_shield"), province.GetController().GetIndex());
	// The first unit stands for the whole side; an empty side has none to read, and the field
	// keeps its earlier text.
	if (!attackers.GetUnits().IsEmpty())
		SetBattleText(*m_Window, "attacker_attrition", FormatPercentColoured((*attackers.GetUnits().begin())->GetAttritionRate(), 1, false));
	// With no army inside, the province's maximum attrition is shown instead. It is a whole number
	// scaled by 10 into a raw value, so 5 becomes raw 50.
	SetBattleText(*m_Window, "defender_attrition", !defenders.empty()
			? FormatPercentColoured(defenders.front()->GetAttritionRate(), 1, false)
			: FormatPercentColoured(CFixedPoint::FromRaw(province.GetMaxAttrition() * 10), 1, false));
	// A city's level includes one that is not shown as fort: level 3 in a city reads 2, and level
	// 1 reads 0 and disables the icon.
	const int fort = province.GetFortLevel() - (province.IsCity() ? 1 : 0);
	SetBattleText(*m_Window, "fort_level_value", IntToString(fort));
	SetButtonEnabled(m_Window->FindChild("defender_fort_icon"), fort != 0);
	SetButtonEnabled(m_Window->FindChild("defender_depot_icon"), province.GetDepotLevel() >= 1);
	SetButtonEnabled(m_Window->FindChild("defender_port_icon"), province.GetHarborLevel() != 0);
	SetBattleIconFrame(*m_Window, "attacker_morale_small", SmallMoraleFrame(attackers.GetMorale()));
	const CCountry* controller = province.GetController().GetCountry();
	// Falls back from the first defending army to the controller's land morale, then to zero,
	// which SmallMoraleFrame still draws as frame 1.
	const CFixedPoint defenderMorale = !defenders.empty() ? defenders.front()->GetMorale()
		: controller != nullptr ? controller->GetLandMorale() : CFixedPoint();
	SetBattleIconFrame(*m_Window, "defender_morale_small", SmallMoraleFrame(defenderMorale));
	UpdateTroops(siege, province);
	ShowBattleElement(*m_Window, "has_breach", province.GetBreach() >= 1);
	const int result = province.GetSiegeResult();
	const int surrender = NSiege::SURRENDER;
	// The steps lie at 15 and 30 percent of SURRENDER, compared by multiplication so that integer
	// division loses nothing. If SURRENDER were 20, a result of 0 gives frame 1, 2 gives frame 2,
	// 3 to 5 give frame 3, and 6 or more gives frame 4. A negative result also gives frame 2.
	const int frame = result == 0 ? 1 : result * 100 < surrender * 15 ? 2 : result * 10 < surrender * 3 ? 3 : 4;
	SetBattleIconFrame(*m_Window, "siege_town", frame);
}

void CSiegeView::UpdateTroops(const CSiege& siege, const CProvince& province)
{
	CSubUnitTypeCounts attackers;
	siege.GetAttacker()->GetUnits().GetTypeCounts(attackers);
	SetBattleText(*m_Window, "attacker_artillery_value", IntToString(attackers.GetCurrent(ARTILLERY)));
	SetBattleText(*m_Window, "attacker_manpower_value", IntToString(FootSoldiers(attackers)));
	SetBattleText(*m_Window, "attacker_horses_value", IntToString(attackers.GetCurrent(CAVALRY)));
	CSubUnitTypeCounts defenders;
	// Each army is counted separately and added, since the defenders are a plain list and not a
	// combat side.
	for (const CUnit* army : DefendingArmies(province))
	{
		CSubUnitTypeCounts counts;
		army->GetTypeCounts(counts);
		defenders.Add(counts);
	}
	SetBattleText(*m_Window, "defender_artillery_value", IntToString(defenders.GetCurrent(ARTILLERY)));
	SetBattleText(*m_Window, "defender_horses_value", IntToString(defenders.GetCurrent(CAVALRY)));
	// The garrison counts as foot soldiers. Its raw value is cut to whole thousands: 3000 soldiers
	// and a raw garrison of 1500000 show 4500.
	SetBattleText(*m_Window, "defender_manpower_value", IntToString(FootSoldiers(defenders) + province.GetGarrison().GetRaw() / 1000));
}

CTooltipInfo CSiegeView::GetTooltip(const CGuiObject& element) const
{
	const CSiege* siege = GetSiege();
	if (siege == nullptr)
		return {};
	const std::string name = element.GetTypeName();
	// The same helpers supply the names in UpdateFields, so the portrait's tooltip and the name
	// beside it concern the same leader.
	if (name == "attacker_portrait" || name == "attacker_crown" || name == "attacker_shield")
		return LeaderTooltip(AttackerLeader(*siege));
	if (name == "defender_portrait" || name == "defender_crown" || name == "defender_shield")
		return LeaderTooltip(DefenderLeader(*siege->GetLocation()));
	CTooltipInfo info;
	if (name == "attacker_artillery_value")
	{
		CSubUnitTypeCounts counts;
		siege->GetAttacker()->GetUnits().GetTypeCounts(counts);
		const int artillery = counts.GetCurrent(ARTILLERY);
		const int fort = siege->GetLocation()->GetFortLevel();
		// Counts full thousands of artillery per fort level, rounding down. At level 3, 7000 gives
		// 2 and earns the bonus, while 2000 gives 0 and the text asks for 3000. Level 0 would
		// divide by zero, so there a single piece is enough.
		const int batteries = fort > 0 ? artillery / fort / 1000 : artillery;
		info.text = batteries >= 1 ? Localise("SIEGE_ARTILLERY_BONUS") : Localise1Text("NEED_MORE_ARTILLERY", "NEEDED", fort * 1000);
	}
	else if (name == "assault_button")
	{
		info.text = Localise("ASSAULT_BUTTON");
		info.description = AssaultText(*siege);
	}
	else if (name == "siege_town")
	{
		info.text = SiegeTownText(*siege);
		info.description = SiegeTownDescription(*siege);
	}
	return info;
}

std::string CSiegeView::AssaultText(const CSiege& siege) const
{
	const int blockers = GetAssaultBlockers();
	if (blockers == 0)
	{
		const CFixedPoint odds = siege.GetAssaultOdds();
		// Odds below MIN_ASSAULT_ODDS times raw 850 are costly, those from there to below twice
		// MIN_ASSAULT_ODDS are even, and higher ones are easy.
		const char* key = odds < CFixedPoint::FromRaw(850) * NAI::MIN_ASSAULT_ODDS ? "COSTLY_ASSAULT"
			: odds < CFixedPoint(2) * NAI::MIN_ASSAULT_ODDS							 ? "EVEN_ASSAULT"
																					 : "EASY_ASSAULT";
		return Localise("ASSAULT_DELAYED") + "\n" + Localise(key);
	}
	struct SReason
	{
		int bit;
		const char* key;
	};
	// The order of this table is the order of the lines in the tooltip.
	static const SReason REASONS[] = {{CSiege::BLOCKED_DEFENDING, "DEFENDING_SIEGE"}, {CSiege::BLOCKED_NOT_LEADING, "NOT_LEADING_SIEGE"},
		{CSiege::BLOCKED_FORCES, "NOT_ENOUGH_FORCES"}, {CSiege::BLOCKED_MORALE, "NEED_HIGHER_MORALE_TO_ASSAULT"},
		{CSiege::BLOCKED_ISLAND_FORT, "ISLAND_FORT_MUST_HAVE_BLOCKADE"}};
	std::string text;
	for (const SReason& reason : REASONS)
	{
		// Several reasons can hold at once and each adds a line, so two bits set give two lines.
		// Every line starts with its break, so the text begins with one.
		if ((blockers & reason.bit) != 0)
			text += "\n" + Localise(reason.key);
	}
	return text;
}

std::string CSiegeView::SiegeTownText(const CSiege& siege) const
{
	const CProvince& province = *siege.GetLocation();
	const bool island = province.GetTemplate() != nullptr && province.GetTemplate()->IsIslandFort();
	std::string text = Localise2("SV_SIEGETOWN", "FORT_TYPE", Localise(island ? "SV_ISLAND_FORT" : "SV_FORT_ICON_TIP"), "DAYS_OF_SIEGE",
						   IntToString(siege.GetRound() + 1)) + "\n";
	// An army that is too small gets the size limit in place of the days to the next event. At
	// fort level 3 the text names fort 2 and a limit of three times MAX_GARRISON_PER_LEVEL.
	if (siege.GetLastResult() == CSiege::RESULT_TOO_WEAK)
		return text + Localise2Text("SV_ARMY_TOO_SMALL", "FORT", province.GetFortLevel() - 1, "MAX",
						  province.GetFortLevel() * NSiege::MAX_GARRISON_PER_LEVEL);
	return text + Localise1Text("SV_UNTIL_COMBATEVENT", "DAYS", siege.GetDaysToEvent());
}

std::string CSiegeView::SiegeTownDescription(const CSiege& siege) const
{
	static const char* const DAMAGE[] = {"SV_SIEGETOWN_DAMAGE1", "SV_SIEGETOWN_DAMAGE2", "SV_SIEGETOWN_DAMAGE3", "SV_SIEGETOWN_DAMAGE4"};
	const CIcon* town = FindBattleIcon(*m_Window, "siege_town");
	// The frame is read back from the icon, so the words match the picture last set by
	// UpdateFields.
	const int frame = town != nullptr ? town->GetFrame() : 1;
	// Frames 2 to 4 pick the second to fourth text; any other frame, or a missing icon, picks the
	// first.
	std::string text = Localise(DAMAGE[frame >= 2 && frame <= 4 ? frame - 1 : 0]);
	if (siege.GetLocation()->GetBreach() > 0)
		text += "\n" + Localise("SV_BREACH");
	if (siege.GetLastResult() == CSiege::RESULT_LACK_OF_SUPPLIES)
		text += "\n" + Localise("SV_LACKOFSUPPLIES");
	return text;
}
