#include "military/Siege.h"

#include "country/Country.h"
#include "map/Province.h"
#include "military/GarrisonCombatSide.h"
#include "military/LandCombatSide.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSiege::~CSiege()
{
	if (GetLocation() != nullptr && GetLocation()->GetSiege() == this)
		GetLocation()->SetSiege(nullptr);
}

void CSiege::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_TOTAL, m_Total);
	writer.WriteFixedPoint(KEYWORD_MORALE, m_Morale);
	writer.WriteInt(KEYWORD_LAST_RESULT, m_LastResult);
	CCombat::WriteMembers(writer);
}

void CSiege::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_MORALE:
		reader.ReadFixedPoint(m_Morale);
		return;
	case KEYWORD_TOTAL:
		reader.ReadInt(m_Total);
		return;
	case KEYWORD_LAST_RESULT:
		reader.ReadInt(m_LastResult);
		return;
	// A loaded siege has its walls whole; the result is worked out anew.
	case KEYWORD_BREACH:
	case KEYWORD_RESULT:
		reader.SkipValue();
		return;
	default:
		CCombat::ReadMember(reader, keyword);
		return;
	}
}

void CSiege::CreateSidesForLoading()
{
	SetSides(std::make_unique<CLandCombatSide>(this, true), std::make_unique<CGarrisonCombatSide>(this, false));
}

void CSiege::CreateSides()
{
	CreateSidesForLoading();
	if (GetLocation() != nullptr && GetLocation()->GetController().GetIndex() != 0)
		AddDefenderTag(GetLocation()->GetController());
}

int CSiege::GetType() const
{
	return KEYWORD_SIEGE_COMBAT;
}

void CSiege::SetLocation(CProvince* province)
{
	SetTerrain(nullptr);
	CCombat::SetLocation(province);
}

bool CSiege::TryJoin(CUnit* unit)
{
	if (unit == nullptr || !unit->IsArmy() || GetLocation() == nullptr)
		return false;
	const CCountry* country = unit->GetCountry().GetCountry();
	const CCountryTag& controller = GetLocation()->GetController();
	if (unit->GetCountry() == controller)
		return false;
	const bool enemy = unit->GetCountry().IsRebel() || controller.IsRebel() ||
		(country != nullptr && country->IsAtWarWith(controller));
	if (!enemy || !unit->CanSiege())
		return false;
	AddAttackingUnit(unit);
	return true;
}

bool CSiege::IsValid() const
{
	const CCountryTag& controller = GetLocation() != nullptr ? GetLocation()->GetController() : CCountryTag();
	for (const CUnit* unit : GetAttackerUnits())
	{
		if (unit->IsLeaving() || unit->GetCountry() == controller)
			continue;
		const CCountry* country = unit->GetCountry().GetCountry();
		if (controller.IsRebel() || unit->GetCountry().IsRebel() || (country != nullptr && country->IsAtWarWith(controller)))
			return true;
	}
	return false;
}
