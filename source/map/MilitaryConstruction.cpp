/*
 * Turns a finished recruitment order into a standing unit. Complete checks that builder, province
 * and brigade still exist, raises an army or navy with one regiment or ship in it, sends it along
 * the stored path to its rally point and tells the player. Brigade, ids and rally index are
 * written with the order, but the path is not.
 */
#include "map/MilitaryConstruction.h"

#include "ai/AIEventTable.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// Experience runs from 0 to 100.
const CFixedPoint MAX_UNIT_EXPERIENCE = CFixedPoint(100);

// The reserved id while nothing else bears it; otherwise the game's next unit id, which every machine draws alike.
CIdPair FreeIdOr(const CIdPair& reserved)
{
	// A null id and an id that another object has taken in the meantime both lead to a new one, so
	// the raised object does not take an id already in use.
	return !reserved.IsNull() && FindObjectById(reserved) == nullptr ? reserved : CGameState::GetInstance()->NewUnitId();
}

// The builder of the item: null for "---" and "XXX".
CCountry* Builder(const CCountryTag& tag)
{
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}
}

void CMilitaryConstruction::WriteMembers(CScriptWriter& writer) const
{
	CConstruction::WriteMembers(writer);
	writer.WriteString(KEYWORD_TYPE, m_Brigade != nullptr ? m_Brigade->GetName() : std::string());
	writer.WriteId(KEYWORD_UNIT, m_UnitId);
	writer.WriteId(KEYWORD_REGIMENT, m_RegimentId);
	writer.WriteInt(KEYWORD_RALLY_POINT, m_RallyPoint);
}

void CMilitaryConstruction::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TYPE:
		m_Brigade = CBrigadeDatabase::GetInstance()->GetBrigade(std::string(reader.GetValueText()));
		break;
	case KEYWORD_UNIT:
		reader.ReadId(m_UnitId);
		break;
	case KEYWORD_REGIMENT:
		reader.ReadId(m_RegimentId);
		break;
	case KEYWORD_RALLY_POINT:
		reader.ReadInt(m_RallyPoint);
		break;
	default:
		CConstruction::ReadMember(reader, keyword);
		break;
	}
}

void CMilitaryConstruction::Start()
{
	// Without a real builder the index becomes -1, which SendToRallyPoint takes as no rally point.
	if (const CCountry* builder = Builder(GetCountry()))
		builder->AssignRallyPoint(*this);
	else
		SetRallyPoint(-1);
}

int CMilitaryConstruction::GetType() const
{
	return KEYWORD_MILITARY_CONSTRUCTION;
}

bool CMilitaryConstruction::IsNaval() const
{
	// An order without a brigade counts as a land order.
	return m_Brigade != nullptr && !m_Brigade->IsLand();
}

void CMilitaryConstruction::SetPath(const std::vector<int>& path, int cost)
{
	m_Path = path;
	m_PathCost = cost;
}

bool CMilitaryConstruction::Complete()
{
	CCountry* builder = Builder(GetCountry());
	// An order that can no longer be carried out still reports itself finished, so that the
	// province drops it from the queue instead of trying it again each day.
	if (builder == nullptr || GetProvince() == nullptr || m_Brigade == nullptr)
		return true;
	// A country that has lost every province raises nothing; the rebels need none.
	if (!GetCountry().IsRebel() && builder->GetNumOwnedProvinces() == 0)
		return true;
	CUnit* unit = RaiseUnit(*builder);
	CSubUnit* subUnit = RaiseSubUnit(*builder);
	// The regiment joins before the supply needs are worked out and before the AI hears of the
	// unit, so that neither sees an empty one.
	unit->AddSubUnits({subUnit});
	unit->RecomputeSupplyNeeds();
	AINotifyUnitCreated(unit);
	SendToRallyPoint(*builder, *unit, *subUnit);
	AnnounceUnit(*builder);
	return true;
}

CUnit* CMilitaryConstruction::RaiseUnit(CCountry& builder) const
{
	CUnit* unit = m_Brigade->IsLand() ? static_cast<CUnit*>(new CArmy()) : static_cast<CUnit*>(new CNavy());
	unit->Create(FreeIdOr(m_UnitId));
	CGameState::GetInstance()->RaiseNextUnitId(unit->GetPair());
	builder.AddUnit(unit);
	unit->SetLocation(GetProvince(), false);
	unit->SetName(builder.GetNewUnitName(!m_Brigade->IsLand(), *GetProvince()));
	return unit;
}

CSubUnit* CMilitaryConstruction::RaiseSubUnit(const CCountry& builder) const
{
	auto* subUnit = new CSubUnit();
	subUnit->SetTemplate(m_Brigade);
	subUnit->Create(FreeIdOr(m_RegimentId));
	CGameState::GetInstance()->RaiseNextUnitId(subUnit->GetPair());
	subUnit->SetName(builder.GetNewRegimentName(*m_Brigade, *GetProvince(), false));
	subUnit->SetCountry(builder.GetTag());
	// The country's bonus comes on top of what the new regiment already has: 5 and 10 give 15,
	// while 95 and 10 stop at 100 and a large penalty stops at 0.
	const CFixedPoint experience =
		subUnit->GetExperience() + builder.GetModifier().GetValue(MODIFIER_START_EXPERIENCE);
	subUnit->SetExperience(std::clamp(experience, CFixedPoint(), MAX_UNIT_EXPERIENCE));
	return subUnit;
}

void CMilitaryConstruction::SendToRallyPoint(CCountry& builder, CUnit& unit, const CSubUnit& subUnit) const
{
	// The index was chosen when the order started, and the builder's list may have changed since,
	// so it is checked against the present count. A garrison stays where it was raised.
	const int count = static_cast<int>(builder.GetRallyPoints().size());
	if (m_RallyPoint < 0 || m_RallyPoint >= count || subUnit.IsGarrison())
		return;
	const CRallyPoint& rally = builder.GetRallyPoints()[static_cast<std::size_t>(m_RallyPoint)];
	if (CRallyPoint* point = builder.FindRallyPoint(rally.GetProvince(), rally.IsNaval()))
		point->AddUnit(unit.GetPair());
	if (m_Path.empty())
		return;
	CList<int> path;
	for (int province : m_Path)
		path.PushBack(province);
	unit.SetPath(path, true);
}

void CMilitaryConstruction::AnnounceUnit(CCountry& builder) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	// Only the player whose country built the unit gets the message.
	if (handler == nullptr || !(CGameState::GetInstance()->GetPlayerTag() == builder.GetTag()))
		return;
	CMessageParameterList parameters;
	parameters.Assign(builder.GetMessageParameters());
	parameters.Add("PROV", GetProvince()->GetName());
	parameters.Add("UNIT", m_Brigade->GetLocalisedName());
	const CMessageValue message(handler->GetMessageType("UNIT_CONSTRUCTED"), parameters, builder.GetTag(), 0,
		GetProvince(), builder.GetTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}

CTooltipInfo CMilitaryConstruction::GetTooltip(int) const
{
	// The number covers the whole queue of the province, buildings as well as units, and is 0 for
	// an order that stands in no province.
	const int queued = GetProvince() != nullptr ? static_cast<int>(GetProvince()->GetConstructions().size()) : 0;
	CTooltipInfo info;
	info.text = Localise1("CURRENTLY_QUEUED", "SIZE", std::to_string(queued)) + "\n" +
				Localise2(IsNaval() ? "SMIL_CONST_TIP" : "MIL_CONST_TIP", "TYPE",
					m_Brigade != nullptr ? m_Brigade->GetName() : std::string(), "DATE", DateToLongText(GetEndDate()));
	return info;
}
