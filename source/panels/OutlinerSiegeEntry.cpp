/*
 * Shows how far a siege has come, both for sieges the player lays and for the enemy's, with
 * m_Enemy choosing category, colour and click. The constructor and Update share WriteProgress,
 * which reads progress, breach and stall from the province. Once the siege has ended, Update
 * leaves the text and m_Progress alone, the tooltip is empty and a click falls back to the
 * province.
 */
#include "panels/OutlinerSiegeEntry.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "map/Province.h"
#include "military/Siege.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"

#include <cstdio>

namespace
{
	// The siege's last check did not go ahead: the besiegers are too few against the garrison.
	bool IsOutlinerSiegeStalled(const CProvince& province)
	{
		// A missing siege, or one that is not a CSiege, casts to null and counts as not stalled.
		const auto* siege = dynamic_cast<const CSiege*>(province.GetSiege());
		return siege != nullptr && siege->GetLastResult() == CSiege::RESULT_TOO_WEAK;
	}
}

COutlinerSiegeEntry::COutlinerSiegeEntry(CViewContext& context, const CProvince& province)
	: COutlinerSiegeEntry(context, province, false)
{
}

COutlinerSiegeEntry::COutlinerSiegeEntry(CViewContext& context, const CProvince& province, bool enemy)
	: COutlinerEntry(context, "outliner_siege_entry", true)
	, m_ProvinceId(province.GetId())
	, m_Progress(province.GetSiegeResult())
	, m_Enemy(enemy)
{
	WriteProgress(province);
	SetChildText("entry_text", province.GetName());
}

std::string COutlinerSiegeEntry::FormatProgress(int progress, int surrender, bool breached, bool stalled, const char* baseColour)
{
	// The surrender mark must not be 0. Progress 30 of 120 gives 25; with a breach and no stall
	// the text is ">", the base colour and "25%". A stall replaces the base colour, red or green,
	// with yellow.
	const float fraction = static_cast<float>(progress) / static_cast<float>(surrender);
	const float percent = fraction * 100.0f;
	char figure[32];
	std::snprintf(figure, sizeof(figure), "%.0f", static_cast<double>(percent));
	return std::string(breached ? ">" : "") + (stalled ? "\xA7Y" : baseColour) + figure + "%\xA7W";
}

const char* COutlinerSiegeEntry::GetDamageKey(int progress, int surrender)
{
	const double p = progress;
	// With a mark of 100, progress 10 gives key 2, 20 gives key 3 and 30 gives key 4.
	if (progress == 0)
		return "SV_SIEGETOWN_DAMAGE1";
	if (p < 0.15 * surrender)
		return "SV_SIEGETOWN_DAMAGE2";
	if (p < 0.3 * surrender)
		return "SV_SIEGETOWN_DAMAGE3";
	return "SV_SIEGETOWN_DAMAGE4";
}

void COutlinerSiegeEntry::WriteProgress(const CProvince& province)
{
	SetChildText("info_text", FormatProgress(province.GetSiegeResult(), NSiege::SURRENDER, province.GetBreach() > 0,
		IsOutlinerSiegeStalled(province), m_Enemy ? "\xA7R" : "\xA7G"));
}

void COutlinerSiegeEntry::Update()
{
	const CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr || !province->HasSiege())
		return;
	m_Progress = province->GetSiegeResult();
	WriteProgress(*province);
}

CTooltipInfo COutlinerSiegeEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr || !province->HasSiege())
		return info;
	info.text = province->GetSiege()->GetCombatName();
	if (province->GetBreach() > 0)
		info.text += "\n" + Localise("CRBBREACH");
	if (IsOutlinerSiegeStalled(*province))
	{
		const int fort = province->GetFortLevel();
		// A fort of level 3 reports FORT as 2 and MAX as three times the garrison per level.
		info.text += "\n" + Localise2Text("SV_ARMY_TOO_SMALL", "FORT", fort - 1, "MAX", fort * NSiege::MAX_GARRISON_PER_LEVEL);
	}
	// m_Progress is from the last update, so the walls match the figure on the row.
	info.text += "\n" + Localise(GetDamageKey(m_Progress, NSiege::SURRENDER));
	return info;
}

bool COutlinerSiegeEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text", "siege_status"});
}

void COutlinerSiegeEntry::OnClick()
{
	CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr)
		return;
	if (m_Enemy || !province->HasSiege())
	{
		CenterOnProvince(*province);
		SelectProvince(*province);
		return;
	}
	// The first attacker of the player's country decides: it joins the selection, which is not
	// cleared, and the view goes to its province; the loop then ends.
	for (CUnit* unit : province->GetSiege()->GetAttackerUnits())
	{
		if (unit == nullptr || unit->GetCountry().GetIndex() != GetPlayerTag().GetIndex())
			continue;
		if (unit->IsSourceValid() && !unit->IsSelected())
			GetState().AddToSelection(unit);
		if (unit->GetLocation() != nullptr)
			GetState().GoToProvinceById(unit->GetLocation()->GetId());
		return;
	}
}
