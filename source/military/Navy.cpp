#include "military/Navy.h"

#include "country/Country.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/FlankLeaderEntry.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CNavy::~CNavy()
{
	for (CArmy* army : m_Armies)
		army->SetTransport(nullptr);
}

int CNavy::GetMainType() const
{
	int counts[NUM_SUBUNIT_TYPES] = {};
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		const int type = subUnit->GetType();
		if (type >= 0 && type < NUM_SUBUNIT_TYPES)
			++counts[type];
	}
	int main = SUBUNIT_BIG_SHIP;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		if (counts[type] > counts[main] || (counts[type] == counts[main] && counts[type] > 0 && type < main))
			main = type;
	}
	return main;
}

void CNavy::AddSubUnits(const std::vector<CSubUnit*>& subUnits)
{
	InsertSubUnits(subUnits, FLANK_CENTRE);
}

bool CNavy::CanEnter(const CProvince& province) const
{
	if (IsLandProvince(province))
	{
		const CCountry* country = GetCountry().GetCountry();
		const CCountryTag& controller = province.GetController();
		if (country == nullptr || !province.IsOwnedPort() || country->IsAtWarWith(controller) ||
			!country->HasAccessTo(controller, true))
			return false;
	}
	return CUnit::CanEnter(province);
}

std::string CNavy::GetSizeText() const
{
	return std::to_string(GetTotalStrengthInt());
}

void CNavy::SetLocation(CProvince* province, bool unload)
{
	CUnit::SetLocation(province, unload);
	const bool setAshore = unload && province != nullptr && IsLandProvince(*province) && !IsMoving();
	CList<CArmy*>::Node* next = nullptr;
	for (CList<CArmy*>::Node* node = m_Armies.GetHead(); node != nullptr; node = next)
	{
		next = node->m_Next;
		CArmy* army = node->m_Value;
		if (setAshore)
			RemoveArmy(army);
		army->SetLocation(province, true);
	}
}

void CNavy::AddArmy(CArmy* army)
{
	if (army == nullptr || army->GetTransport() == this)
		return;
	if (army->GetTransport() != nullptr)
		army->GetTransport()->RemoveArmy(army);
	army->SetTransport(this);
	m_Armies.PushBack(army);
}

void CNavy::RemoveArmy(CArmy* army)
{
	if (m_Armies.RemoveValue(army))
		army->SetTransport(nullptr);
}

bool CNavy::CanTransport(const CArmy& army) const
{
	if (army.GetCountry().GetIndex() != GetCountry().GetIndex() || IsInCombat() || IsMoving() || IsRetreating())
		return false;
	int places = army.GetTransportSize();
	for (const CArmy* aboard : m_Armies)
		places += aboard->GetTransportSize();
	return GetTransportCapacity() >= places;
}

void CNavy::WriteMembers(CScriptWriter& writer) const
{
	CUnit::WriteMembers(writer);
	for (const CArmy* army : m_Armies)
		writer.WriteId(KEYWORD_ARMY, army->GetPair());
	writer.WriteInt(KEYWORD_AT_SEA, m_DaysAtSea);
	for (const CSubUnit* subUnit : m_SubUnits)
		writer.WriteObject(KEYWORD_SQUADRON, *subUnit);
	if (const CLeader* leader = GetLeader(); leader->IsReal())
		writer.WriteId(KEYWORD_LEADER, leader->GetPair());
	if (m_InterceptStart > 0)
		writer.WriteInt(KEYWORD_INTERCEPT_START, m_InterceptStart);
}

void CNavy::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LEADER:
		if (CLeader* leader = ReadLeaderValue(reader))
			SetFlankLeader(FLANK_CENTRE, leader);
		break;
	case KEYWORD_ARMY:
	{
		// The country's armies are read, and their ids registered, before its navies.
		CIdPair pair;
		reader.ReadId(pair);
		if (auto* army = dynamic_cast<CArmy*>(FindObjectById(pair)))
			AddArmy(army);
		break;
	}
	case KEYWORD_AT_SEA:
		m_DaysAtSea = reader.GetValue().ToInt();
		break;
	case KEYWORD_INTERCEPT_START:
		reader.ReadInt(m_InterceptStart);
		break;
	default:
		CUnit::ReadMember(reader, keyword);
		break;
	}
}
