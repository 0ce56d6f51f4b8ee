#include "map/Province.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Idea.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Map.h"
#include "map/ProvinceTemplate.h"
#include "map/TerrainCategory.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>

namespace
{
const int MAX_WINTER = 3;
// Manpower a point of the province's manpower gives.
constexpr std::int64_t MANPOWER_FACTOR = 60;
// Manpower a point of "local_manpower" gives.
constexpr std::int64_t LOCAL_MANPOWER_FACTOR = 1000;

// The whole part of a value, truncated toward zero.
int Whole(CFixedPoint value)
{
	return value.GetRaw() / 1000;
}

const CDate& Today()
{
	return CGameState::GetInstance()->GetDate();
}

bool IsYes(const CToken& value)
{
	return value.type == KEYWORD_YES || value.text == "yes";
}

CProvinceTemplate* TemplateOfTheMap(int id)
{
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetTemplate(id) : nullptr;
}

// The value of the key in the summed modifier of the tag's country; 0 for a tag without one.
CFixedPoint CountryValue(const CCountryTag& tag, int key)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr ? country->GetModifier().GetValue(key) : CFixedPoint();
}
}

CProvince::CProvince(int id)
	: CProvince(id, TemplateOfTheMap(id))
{
}

CProvince::CProvince(int id, CProvinceTemplate* provinceTemplate)
	: m_Template(provinceTemplate)
	, m_Id(id)
	, m_Modifier(this)
{
	Reset();
}

void CProvince::Reset()
{
	m_Winter = 0;
	m_DisplayedWinter = 0;
	m_WinterModifier = nullptr;
	m_Flags.Clear();
	m_Variables.Clear();
	m_BaseTax = CFixedPoint();
	m_Manpower = CFixedPoint();
	m_City = false;
	m_Garrison = CFixedPoint();
	m_SiegeResult = 0;
	m_Breach = 0;
	m_Owner.SetNone();
	m_Controller.SetNone();
	m_Culture = CultureDatabase::GetNoCulture();
	m_Capital.clear();
	m_CityName = LocaliseKey("PROV" + std::to_string(m_Id) + "_CITY");
	m_RevoltRisk = CFixedPoint();
	m_Nationalism = 0;
	m_Defection = false;
	m_Blockaded = false;
	m_TimedModifiers.clear();
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	m_Buildings.assign(buildings != nullptr ? static_cast<std::size_t>(buildings->GetNumSlots()) : 0,
		BuildingDatabase::GetNoBuilding());
	m_Modifier.Clear();
	m_Cores.ListClear();
	m_Units.ListClear();
	m_Battle = nullptr;
	if (m_Template != nullptr)
		m_Template->UpdateName();
	m_ScorchedEnd = CDate::InitNull();
	m_Scorched = false;
	m_FogOfWar = false;
	if (m_Template != nullptr)
		m_Template->SetFog(false);
	m_Supply = 0;
}

bool CProvince::IsOwnedPort() const
{
	return HasOwner() && m_Template != nullptr && m_Template->HasPort();
}

const std::string& CProvince::GetName() const
{
	static const std::string none;
	return m_Template != nullptr ? m_Template->GetName() : none;
}

CCountry* CProvince::GetOwnerCountry() const
{
	return m_Owner.IsValid() ? m_Owner.GetCountry() : nullptr;
}

bool CProvince::IsCoreOf(const CCountryTag& tag) const
{
	return m_Cores.FindByKey(tag.GetIndex(), [](const CCountryTag& core) { return core.GetIndex(); }) != nullptr;
}

void CProvince::AddCore(const CCountryTag& tag)
{
	if (IsCoreOf(tag))
	{
		CLog("province", __LINE__, LOG_ERROR) << "Failed to set prov " << m_Id << " as core for " << tag.GetText()
											  << ", it is already core!" << std::endl;
		return;
	}
	m_Cores.PushBack(tag);
	if (CCountry* country = tag.GetCountry())
		country->AddCoreProvince(m_Id);
}

void CProvince::TakeOwner(const CCountryTag& tag)
{
	// Rebels only ever control.
	if (tag.IsRebel())
		return;
	const bool changed = !(tag == m_Owner);
	if (CCountry* old = GetOwnerCountry())
	{
		old->RemoveOwnedProvince(m_Id);
		if (changed)
			ChangeBuildingCounts(*old, false);
	}
	m_Owner = tag;
	if (CCountry* owner = GetOwnerCountry())
	{
		owner->AddOwnedProvince(m_Id);
		if (changed)
			ChangeBuildingCounts(*owner, true);
	}
	if (!m_Controller.IsValid() && m_Owner.IsValid())
		m_Controller = m_Owner;
}

void CProvince::ChangeBuildingCounts(CCountry& country, bool add) const
{
	for (const CBuilding* top : m_Buildings)
	{
		for (const CBuilding* building = top; building->IsValid(); building = building->GetPrevious())
		{
			if (add)
				country.AddBuildingCount(*building);
			else
				country.RemoveBuildingCount(*building);
		}
	}
}

void CProvince::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteObject(KEYWORD_FLAGS, m_Flags);
	writer.WriteObject(KEYWORD_VARIABLES, m_Variables);
	writer.WriteString(KEYWORD_NAME, GetName());
	if (m_Owner.IsValid())
		writer.WriteString(KEYWORD_OWNER, m_Owner.GetLetters());
	if (m_Controller.IsValid())
		writer.WriteString(KEYWORD_CONTROLLER, m_Controller.GetLetters());
	for (const CCountryTag& core : m_Cores)
		writer.WriteString(KEYWORD_CORE, core.GetLetters());
	if (m_Culture->IsValid())
		writer.WriteKeywordValue(KEYWORD_CULTURE, m_Culture->GetNameId());
	if (!m_Capital.empty())
		writer.WriteString(KEYWORD_CAPITAL, m_Capital);
	if (m_City)
		writer.WriteKeywordValue(KEYWORD_CITY, KEYWORD_YES);
	if (m_Garrison > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_GARRISON, m_Garrison);
	if (m_Breach > 0)
		writer.WriteInt(KEYWORD_BREACH, m_Breach);
	if (m_SiegeResult > 0)
		writer.WriteInt(KEYWORD_SIEGE_RESULT, m_SiegeResult);
	if (m_BaseTax > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_BASE_TAX, m_BaseTax);
	if (m_Manpower > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_MANPOWER, m_Manpower);
	if (m_RevoltRisk > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_REVOLT_RISK, m_RevoltRisk);
	WriteBuildings(writer);
	if (m_Scorched)
		writer.WriteString(KEYWORD_SCORCHED, m_ScorchedEnd.ToString());
	if (m_Nationalism > 0)
		writer.WriteInt(KEYWORD_NATIONALISM, m_Nationalism);
	if (m_Winter > 0)
		writer.WriteInt(KEYWORD_WINTER, m_Winter);
	for (const CTimedModifier& modifier : m_TimedModifiers)
		writer.WriteObject(KEYWORD_MODIFIER, modifier);
	if (m_Defection)
		writer.WriteKeywordValue(KEYWORD_DEFECTION, KEYWORD_YES);
	writer.WriteInt(KEYWORD_SUPPLY, m_Supply);
}

void CProvince::WriteBuildings(CScriptWriter& writer) const
{
	// The buildings below the highest of a chain are implied by it.
	for (const CBuilding* building : m_Buildings)
	{
		if (building->IsValid())
			writer.WriteKeywordValue(building->GetNameId(), KEYWORD_YES);
	}
}

void CProvince::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FLAGS:
		reader.ReadObject(m_Flags);
		return;
	case KEYWORD_VARIABLES:
		reader.ReadObject(m_Variables);
		return;
	case KEYWORD_MODIFIER:
		ReadTimedModifier(reader);
		return;
	case KEYWORD_HISTORY:
	case KEYWORD_LAST_CONTROL_CHANGE:
	case KEYWORD_BUILDING_CONSTRUCTION:
	case KEYWORD_MILITARY_CONSTRUCTION:
		// Neither the province history nor the construction queue is kept yet.
		reader.SkipValue();
		return;
	case KEYWORD_OMB_COMBAT_CHANCE_COEFF:
	case KEYWORD_OMB_COMBAT_INTENSITY_COEFF:
	case KEYWORD_OMB_MOVE_SPEED_COEFF:
		CLog("province", __LINE__, LOG_ERROR) << "omb command in province files " << GetName() << std::endl;
		reader.SkipValue();
		return;
	default:
		break;
	}
	if (keyword != KEYWORD_NAME && keyword != KEYWORD_BASE_TAX && keyword != KEYWORD_MANPOWER &&
		keyword != KEYWORD_GARRISON && keyword != KEYWORD_REVOLT_RISK && keyword != KEYWORD_CULTURE &&
		keyword != KEYWORD_OWNER && keyword != KEYWORD_CONTROLLER && keyword != KEYWORD_CORE &&
		keyword != KEYWORD_CAPITAL && keyword != KEYWORD_CITY && keyword != KEYWORD_BREACH &&
		keyword != KEYWORD_SIEGE_RESULT && keyword != KEYWORD_SUPPLY && keyword != KEYWORD_NATIONALISM &&
		keyword != KEYWORD_WINTER && keyword != KEYWORD_SCORCHED && keyword != KEYWORD_DEFECTION)
	{
		ReadBuilding(reader);
		return;
	}
	if (SkipBlockValue(reader))
		return;
	std::string text;
	switch (keyword)
	{
	case KEYWORD_NAME:
		if (reader.ReadString(text) && m_Template != nullptr && text != m_Template->GetName())
			m_Template->SetName(text);
		break;
	case KEYWORD_BASE_TAX:
		reader.ReadFixedPoint(m_BaseTax);
		break;
	case KEYWORD_MANPOWER:
		reader.ReadFixedPoint(m_Manpower);
		break;
	case KEYWORD_GARRISON:
		reader.ReadFixedPoint(m_Garrison);
		break;
	case KEYWORD_REVOLT_RISK:
		reader.ReadFixedPoint(m_RevoltRisk);
		break;
	case KEYWORD_CULTURE:
		// A culture the database does not hold keeps the one there was.
		if (const CCulture* culture = CultureDatabase::GetInstance()->GetCulture(reader.GetValue().text))
			m_Culture = culture;
		break;
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_CORE:
		ReadTag(reader, keyword);
		break;
	case KEYWORD_CAPITAL:
		reader.ReadString(m_Capital);
		break;
	case KEYWORD_CITY:
		reader.ReadBool(m_City);
		break;
	case KEYWORD_BREACH:
		reader.ReadInt(m_Breach);
		break;
	case KEYWORD_SIEGE_RESULT:
		reader.ReadInt(m_SiegeResult);
		break;
	case KEYWORD_SUPPLY:
		reader.ReadInt(m_Supply);
		break;
	case KEYWORD_NATIONALISM:
		reader.ReadInt(m_Nationalism);
		break;
	case KEYWORD_WINTER:
		if (reader.ReadInt(m_Winter))
			m_Winter = std::clamp(m_Winter, 0, MAX_WINTER);
		m_DisplayedWinter = m_Winter;
		break;
	case KEYWORD_SCORCHED:
		// The scorched flag follows at the next daily update.
		m_ScorchedEnd.SetFromString(reader.GetValue().text);
		break;
	default:
		reader.ReadBool(m_Defection);
		break;
	}
}

void CProvince::ReadTag(CScriptReader& reader, int keyword)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(reader.GetValue().text);
	if (!tag.IsValid())
	{
		CLog("province", __LINE__, LOG_ERROR) << "Unknown country '" << reader.GetValue().text << "' as "
											  << reader.GetKey().text << " of province " << m_Id << " in "
											  << reader.GetFileName() << " line " << reader.GetLine() << std::endl;
		return;
	}
	if (keyword == KEYWORD_OWNER)
		TakeOwner(tag);
	else if (keyword == KEYWORD_CONTROLLER)
		m_Controller = tag;
	else
		AddCore(tag);
}

void CProvince::ReadBuilding(CScriptReader& reader)
{
	const CBuilding* building = BuildingDatabase::GetInstance()->GetBuilding(reader.GetKey().text);
	if (!building->IsValid() || reader.GetValue().type == TOKEN_OPEN_BRACE)
	{
		// A word that names no building, or a block where yes or no belongs, is passed over whole.
		reader.SkipValue();
		return;
	}
	if (IsYes(reader.GetValue()))
		AddBuilding(building, false);
	else
		RemoveBuilding(building, false);
}

void CProvince::ReadTimedModifier(CScriptReader& reader)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	CTimedModifier modifier;
	reader.ReadObject(modifier);
	// A modifier the database no longer holds is dropped.
	if (modifier.GetModifier() != nullptr)
		m_TimedModifiers.push_back(modifier);
}

const CBuilding* CProvince::GetBuildingInSlot(int slot) const
{
	if (slot < 0 || slot >= static_cast<int>(m_Buildings.size()))
		return BuildingDatabase::GetNoBuilding();
	return m_Buildings[static_cast<std::size_t>(slot)];
}

void CProvince::SetBuildingInSlot(const CBuilding* building)
{
	const auto slot = static_cast<std::size_t>(building->GetSlot());
	if (slot >= m_Buildings.size())
		m_Buildings.resize(slot + 1, BuildingDatabase::GetNoBuilding());
	m_Buildings[slot] = building;
}

bool CProvince::HasBuilding(const CBuilding& building) const
{
	if (!building.IsValid())
		return false;
	const CBuilding* standing = GetBuildingInSlot(building.GetSlot());
	return standing->IsValid() && standing->GetLevel() >= building.GetLevel();
}

void CProvince::AddBuilding(const CBuilding* building, bool withHistory)
{
	if (building == nullptr || !building->IsValid() || HasBuilding(*building))
		return;
	// A chain is always complete from the bottom.
	if (building->HasRealPrevious() && !HasBuilding(*building->GetPrevious()))
		AddBuilding(building->GetPrevious(), false);
	if (CCountry* owner = GetOwnerCountry())
		owner->AddBuildingCount(*building);
	SetBuildingInSlot(building);
	if (withHistory)
		UpdateModifiers();
}

void CProvince::RemoveBuilding(const CBuilding* building, bool withHistory)
{
	// Only the highest building of a slot can go: the ones above it need it.
	if (building == nullptr || !building->IsValid() || GetBuildingInSlot(building->GetSlot()) != building)
		return;
	if (CCountry* owner = GetOwnerCountry())
		owner->RemoveBuildingCount(*building);
	m_Buildings[static_cast<std::size_t>(building->GetSlot())] = building->GetPrevious();
	if (withHistory)
		UpdateModifiers();
}

bool CProvince::HasModifier(const CNamedModifier& modifier) const
{
	return std::any_of(m_TimedModifiers.begin(), m_TimedModifiers.end(),
		[&modifier](const CTimedModifier& timed) { return timed.GetModifier() == &modifier; });
}

void CProvince::AddProvinceModifier(const std::string& name, int days)
{
	const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetModifier(name);
	if (modifier == nullptr)
	{
		CLog("province", __LINE__, LOG_ERROR) << "Unknown modifier '" << name << "' for province " << m_Id << std::endl;
		return;
	}
	m_TimedModifiers.emplace_back(modifier, CTimedModifier::GetExpiryAfterDays(Today(), days));
	UpdateModifiers();
}

void CProvince::RemoveProvinceModifier(const CNamedModifier& modifier)
{
	std::erase_if(m_TimedModifiers, [&modifier](const CTimedModifier& timed) { return timed.GetModifier() == &modifier; });
	UpdateModifiers();
}

void CProvince::ApplyScorchedEarth()
{
	m_ScorchedEnd = Today();
	m_ScorchedEnd.AddMonths(NMilitary::SCORCHED_EARTH_MONTHS);
	m_Scorched = Today() < m_ScorchedEnd;
	UpdateModifiers();
}

void CProvince::DailyUpdate()
{
	const CDate& today = Today();
	if (today.GetWeekday() == 0)
		UpdateModifiers();
	if (!m_Owner.IsValid() && !m_City && m_Controller.IsValid())
		m_Controller.SetNone();
	m_Scorched = today < m_ScorchedEnd;
}

void CProvince::UpdateModifiers()
{
	m_Modifier.Clear();
	if (m_Template != nullptr && m_Template->GetTerrainCategory() != nullptr)
		m_Modifier.Add(*m_Template->GetTerrainCategory());
	for (const CBuilding* top : m_Buildings)
	{
		for (const CBuilding* building = top; building->IsValid(); building = building->GetPrevious())
			m_Modifier.Add(building->GetModifier());
	}
	AddCultureModifier();
	if (m_Owner.IsValid() && IsCoreOf(m_Owner))
		AddStatic(STATIC_CORE);
	AddGeographyModifiers();
	if (!m_Controller.IsValid() || !HasNeighbourOwnedWithLink(m_Controller))
		AddStatic(STATIC_NO_ADJACENT_CONTROLLED);
	if (m_Scorched)
		AddStatic(STATIC_SCORCHED_EARTH);
	AddOccupationModifier();
	AddWinterModifier();
	const CModifierDatabase& modifiers = *CModifierDatabase::GetInstance();
	const CNamedModifier* transport = modifiers.GetTransportModifier(Whole(m_Modifier.GetValue(MODIFIER_TRANSPORT_LEVEL)));
	const CNamedModifier* development =
		modifiers.GetDevelopmentModifier(Whole(m_Modifier.GetValue(MODIFIER_DEVELOPMENT_LEVEL)));
	for (const CNamedModifier* level : {transport, development})
	{
		if (level != nullptr)
			m_Modifier.Add(*level);
	}
	if (m_Blockaded)
		AddStatic(STATIC_BLOCKADED);
	if (m_Template != nullptr)
		AddStatic(m_Template->IsLand() ? STATIC_LAND_PROVINCE : STATIC_SEA_ZONE);
	if (m_BaseTax > CFixedPoint())
		AddScaled(SCALED_PROVINCIAL_TAX_INCOME, STATIC_PROVINCIAL_TAX_INCOME, m_BaseTax);
	AddLevel(SCALED_DEPOT_LEVEL, STATIC_DEPOT_LEVEL, MODIFIER_DEPOT_LEVEL);
	AddLevel(SCALED_FORT_LEVEL, STATIC_FORT_LEVEL, MODIFIER_FORT_LEVEL);
	AddLevel(SCALED_HARBOR_LEVEL, STATIC_HARBOR_LEVEL, MODIFIER_HARBOR_LEVEL);
	if (m_Manpower > CFixedPoint())
		AddScaled(SCALED_MANPOWER, STATIC_MANPOWER, m_Manpower);
	if (m_City)
	{
		AddStatic(STATIC_CITY);
		const CCountry* owner = GetOwnerCountry();
		if (owner != nullptr && owner->GetCapital() == m_Id)
			AddStatic(STATIC_CAPITAL_CITY);
	}
	if (const int years = GetNationalismYears(); years != 0)
		AddScaled(SCALED_NATIONALISM, STATIC_NATIONALISM, CFixedPoint(years));
	AddTimedModifiers();
	if (const CFixedPoint risk = GetRevoltRisk(); risk > CFixedPoint())
		AddScaled(SCALED_REVOLT_RISK, STATIC_REVOLT_RISK, risk);
}

void CProvince::AddStatic(EStaticModifier role)
{
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(role))
		m_Modifier.Add(*modifier);
}

void CProvince::AddScaled(EScaledModifier slot, EStaticModifier role, CFixedPoint factor)
{
	CNamedModifier& scaled = m_ScaledModifiers[slot];
	const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(role);
	if (modifier == nullptr)
	{
		scaled.Clear();
		return;
	}
	scaled.CopyScaled(*modifier, factor);
	m_Modifier.Add(scaled);
}

void CProvince::AddLevel(EScaledModifier slot, EStaticModifier role, int key)
{
	const int level = Whole(m_Modifier.GetValue(key));
	if (level < 1)
	{
		m_ScaledModifiers[slot].Clear();
		return;
	}
	AddScaled(slot, role, CFixedPoint(level));
}

void CProvince::AddCultureModifier()
{
	const CCountry* owner = GetOwnerCountry();
	if (owner == nullptr)
		return;
	const CCulture* primary = owner->GetPrimaryCulture();
	if (m_Culture == primary || owner->IsAcceptedCulture(m_Culture))
		return;
	if (m_Culture->GetGroup() != primary->GetGroup())
		AddStatic(STATIC_NON_ACCEPTED_CULTURE);
	else if (m_Culture->GetGroup() != owner->GetCultureGroupUnion())
		AddStatic(STATIC_SAME_CULTURE_GROUP);
}

void CProvince::AddGeographyModifiers()
{
	if (m_Template == nullptr)
		return;
	if (m_Template->IsLand())
		AddStatic(m_Template->IsCoastal() ? STATIC_COASTAL : STATIC_NON_COASTAL);
	else if (m_Template->TouchesLand())
		AddStatic(STATIC_COASTAL_SEA);
}

void CProvince::AddOccupationModifier()
{
	if (m_Controller == m_Owner || m_Controller.IsRebel())
		return;
	const int years = Today().GetYear() - GetControllerSince(m_Controller).GetYear();
	AddScaled(SCALED_OCCUPIED, STATIC_OCCUPIED, CFixedPoint(std::clamp(years, MIN_OCCUPATION_YEARS, MAX_OCCUPATION_YEARS)));
}

void CProvince::AddWinterModifier()
{
	static const EStaticModifier WINTERS[] = {STATIC_MILD_WINTER, STATIC_NORMAL_WINTER, STATIC_SEVERE_WINTER};
	m_WinterModifier = nullptr;
	if (m_Winter < 1 || m_Winter > MAX_WINTER)
		return;
	m_WinterModifier = CModifierDatabase::GetInstance()->GetStaticModifier(WINTERS[m_Winter - 1]);
	if (m_WinterModifier != nullptr)
		m_Modifier.Add(*m_WinterModifier);
}

void CProvince::AddTimedModifiers()
{
	const bool local = m_Owner.IsValid() && CGameState::GetInstance()->GetPlayerTag() == m_Owner;
	CTimedModifier::AddRunning(m_TimedModifiers, Today(), m_Modifier, [this, local](const CTimedModifier& expired) {
		if (local)
			PostExpiryMessage(expired);
	});
}

void CProvince::PostExpiryMessage(const CTimedModifier& expired) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	CCountry* owner = GetOwnerCountry();
	if (handler == nullptr || owner == nullptr || expired.GetModifier() == nullptr)
		return;
	CMessageParameterList parameters;
	parameters.Assign(owner->GetMessageParameters());
	parameters.Add("PROV", GetName());
	parameters.Add("MOD", expired.GetModifier()->GetName());
	parameters.Add("DESC", expired.GetModifier()->GetDescriptionText());
	const CMessageValue message(handler->GetMessageType("PROVMODEXP"), parameters, m_Owner, 0,
		const_cast<CProvince*>(this), CCountryTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}

CFixedPoint CProvince::GetRevoltRisk() const
{
	CFixedPoint raw = m_RevoltRisk + m_Modifier.GetValue(MODIFIER_LOCAL_REVOLT_RISK);
	if (m_Controller.IsValid())
		raw += CountryValue(GetRuleCountry(), MODIFIER_GLOBAL_REVOLT_RISK);
	const CFixedPoint floor = std::max(CFixedPoint(), m_Modifier.GetValue(MODIFIER_MINIMUM_REVOLT_RISK));
	return raw < floor ? floor : raw;
}

int CProvince::GetNationalismYears() const
{
	int years = NBase::YEARS_OF_NATIONALISM;
	const CCountry* owner = GetOwnerCountry();
	if (owner != nullptr && m_Culture != owner->GetPrimaryCulture())
		years += m_Nationalism;
	// A recent conquest shortens the years by the owner history, which is not kept yet.
	const int stored = m_Nationalism;
	return years < stored ? years : std::max(stored, 0);
}

CDate CProvince::GetControllerSince(const CCountryTag&) const
{
	return CDate::InitNull();
}

bool CProvince::HasNeighbourOwnedWithLink(const CCountryTag& tag) const
{
	const CCountry* country = tag.GetCountry();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (m_Template == nullptr || country == nullptr || state == nullptr)
		return false;
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		if (border.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour != nullptr && neighbour->GetOwner().IsValid() && country->HasAccessTo(neighbour->GetOwner(), true))
			return true;
	}
	return false;
}

const CCountryTag& CProvince::GetRuleCountry() const
{
	return m_Controller.IsRebel() ? m_Owner : m_Controller;
}

int CProvince::GetHarborLevel() const
{
	return Whole(m_Modifier.GetValue(MODIFIER_HARBOR_LEVEL));
}

int CProvince::GetFortLevel() const
{
	return Whole(m_Modifier.GetValue(MODIFIER_FORT_LEVEL));
}

int CProvince::GetMaxAttrition() const
{
	return Whole(m_Modifier.GetValue(MODIFIER_MAX_ATTRITION));
}

CFixedPoint CProvince::GetSupplyLimit(const CCountryTag& country, bool home) const
{
	const CFixedPoint limit = NMilitary::SUPPLY_BASE + m_Modifier.GetValue(MODIFIER_SUPPLY_LIMIT);
	const int index = country.GetIndex();
	const int held = m_Controller.GetIndex();
	if (home || (index == m_Owner.GetIndex() && index == held))
		return limit * NMilitary::SUPPLY_HOMECOEFF;
	const CCountry* self = country.IsValid() ? country.GetCountry() : nullptr;
	const CCountry* controller = m_Controller.IsValid() ? m_Controller.GetCountry() : nullptr;
	const CRelation* relation = self != nullptr ? self->GetRelation(held) : nullptr;
	const bool friendly = self != nullptr &&
		(self->IsInCoalitionWith(m_Controller) || (self->GetOverlordTag().IsValid() && self->GetOverlordTag().GetIndex() == held) ||
			(controller != nullptr && controller->GetOverlordTag().IsValid() && controller->GetOverlordTag().GetIndex() == index) ||
			(relation != nullptr && relation->HasMilitaryAccess()) || IsCoreOf(country));
	if (friendly)
		return limit * NMilitary::SUPPLY_ALLIEDCOEFF;
	if (index == held)
		return limit * NMilitary::SUPPLY_CONTROLLEDCOEFF;
	if (controller != nullptr && controller->IsInCoalitionWith(country))
		return limit * NMilitary::SUPPLY_ALLIEDCOEFF;
	return limit;
}

CFixedPoint CProvince::GetShipRepairRate(const CCountryTag& country) const
{
	static constexpr CFixedPoint REPAIR_BASE = CFixedPoint::FromRaw(100);
	const CCountry* self = country.IsValid() ? country.GetCountry() : nullptr;
	if (self == nullptr)
		return CFixedPoint();
	bool repairs = false;
	if (IsOwnedPort())
		repairs = country.GetIndex() == m_Controller.GetIndex() || self->HasIdeaAbility(IDEA_REPAIR_IN_ALLIED_PORTS);
	else
		repairs = self->HasIdeaAbility(IDEA_SEA_REPAIR) && self->IsInNavalRange(*this, NMilitary::NAVAL_SUPPLY_RANGE);
	if (!repairs)
		return CFixedPoint();
	const CFixedPoint factor = m_Modifier.GetValue(MODIFIER_LOCALNAVY_REINFORCE_SPEED) + CFixedPoint(1) +
		self->GetModifier().GetValue(MODIFIER_GLOBAL_SHIP_REPAIR);
	return factor * REPAIR_BASE * REPAIR_BASE;
}

CFixedPoint CProvince::GetAttrition(const CCountryTag& country) const
{
	const CFixedPoint local = m_Modifier.GetValue(MODIFIER_LOCAL_ATTRITION);
	if (m_WinterModifier == nullptr)
		return local;
	const CFixedPoint winter = m_WinterModifier->GetValue(MODIFIER_LOCAL_ATTRITION);
	const CCountry* self = country.IsValid() ? country.GetCountry() : nullptr;
	const bool hostile = country.GetIndex() != m_Owner.GetIndex() &&
		(country.IsRebel() || m_Owner.IsRebel() || (self != nullptr && self->IsAtWarWith(m_Owner)));
	if (!hostile)
		return local - winter;
	if (self != nullptr && self->HasIdeaAbility(IDEA_WINTER_SUPPLIES))
		return local - winter * NMilitary::WINTER_SUPPLY_MULTIPLIER;
	return local;
}

bool CProvince::HasNeighbourControlledBy(const CCountryTag& tag) const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (m_Template == nullptr || state == nullptr)
		return false;
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		if (border.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour != nullptr && neighbour->GetController().GetIndex() == tag.GetIndex())
			return true;
	}
	return false;
}

CFixedPoint CProvince::GetTaxIncome() const
{
	const CFixedPoint factor = std::max(CFixedPoint(), CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LOCAL_TAX_MODIFIER) +
														   CountryValue(GetRuleCountry(), MODIFIER_GLOBAL_TAX_MODIFIER));
	return (m_BaseTax + m_Modifier.GetValue(MODIFIER_TAX_INCOME)) * factor;
}

CFixedPoint CProvince::GetTotalManpower() const
{
	const CFixedPoint factor = std::max(CFixedPoint(), CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER_MODIFIER) +
														   CountryValue(m_Owner, MODIFIER_GLOBAL_MANPOWER_MODIFIER));
	const std::int64_t raw = LOCAL_MANPOWER_FACTOR * m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER).GetRaw() +
							 MANPOWER_FACTOR * m_Manpower.GetRaw();
	const std::int64_t total = raw * factor.GetRaw() / 1000;
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::max<std::int64_t>(0, total)));
}
