/*
 * Reads one building definition from script and answers where it may be built and what the player
 * is told about it. IsAllowed stops at the first rule that fails, while GetRestrictionsText goes
 * on through the rules and gathers their lines; both evaluate conditions in a scope holding only
 * the province. The chain rules depend on m_Previous, which is set from outside after reading, so
 * they need the links in place to see the building below.
 */
#include "rules/Building.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/DataFile.h"
#include "rules/Localise.h"
#include "rules/Rule.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextColour.h"

namespace
{

// A scope of the province alone, as the conditions of buildings are evaluated in.
CScriptScope ProvinceScope(const CProvince& province)
{
	CScriptScope scope;
	scope.SetProvinceId(province.GetId());
	return scope;
}

// The country of the province's owner; null when nobody owns it.
const CCountry* OwnerCountryOf(const CProvince& province)
{
	return province.GetOwner().IsValid() ? province.GetOwner().GetCountry() : nullptr;
}

// The first province of the country's own list that holds the building; null when none does.
const CProvince* FindHolder(const CCountry& country, const CBuilding& building)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (state == nullptr)
		return nullptr;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->HasBuilding(building))
			return province;
	}
	return nullptr;
}
}

// The modifier is handed the building while it is still being constructed. Members are initialised
// in declaration order, so the name, index and name id are set by then, but the trigger, cost,
// time and weight are not.
CBuilding::CBuilding(const std::string& name, int index)
	: m_NameId(RegisterDynamicKeyword(name, true))
	, m_Index(index)
	, m_Name(name)
	, m_Modifier(*this)
{
}

void CBuilding::WriteMembers(CScriptWriter&) const
{
}

void CBuilding::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_CATEGORY:
		// A block where a single value belongs is passed over and the member keeps its value, here
		// -1 if no category was read before. The same guard stands before the other single values.
		if (!SkipBlockValue(reader))
			reader.ReadInt(m_Category);
		break;
	case KEYWORD_PREVIOUS:
		if (!SkipBlockValue(reader))
			reader.ReadString(m_PreviousName);
		break;
	case KEYWORD_COST:
		if (!SkipBlockValue(reader))
			reader.ReadFixedPoint(m_Cost);
		break;
	case KEYWORD_TIME:
		if (!SkipBlockValue(reader))
			reader.ReadInt(m_Time);
		break;
	case KEYWORD_TRIGGER:
		reader.ReadObject(m_Trigger);
		break;
	case KEYWORD_MODIFIER:
		reader.ReadObject(m_Modifier);
		break;
	case KEYWORD_AI_WILL_DO:
		reader.ReadObject(m_AIWillDo);
		break;
	case KEYWORD_DESTROY_ON_CONQUEST:
		ReadFlag(reader, m_DestroyOnConquest);
		break;
	case KEYWORD_SPARE_ON_CORE:
		ReadFlag(reader, m_SpareOnCore);
		break;
	case KEYWORD_ONE_PER_COUNTRY:
		ReadFlag(reader, m_OnePerCountry);
		break;
	case KEYWORD_ONMAP:
		ReadFlag(reader, m_OnMap);
		break;
	default:
		// A block under an unknown key is passed over whole, so that its statements are not taken as the
		// building's own.
		CLog("building", __LINE__, LOG_ERROR) << "Unknown key '" << reader.GetKey().text << "' in building " << m_Name
											  << " in file " << reader.GetFileName() << " : " << reader.GetLine()
											  << std::endl;
		reader.SkipValue();
		break;
	}
}

// A flag can only be switched on: "no" or another word changes nothing, so "onmap = yes" followed
// by "onmap = no" leaves it true.
void CBuilding::ReadFlag(CScriptReader& reader, bool& flag)
{
	if (SkipBlockValue(reader))
		return;
	if (reader.GetValue().type == KEYWORD_YES)
		flag = true;
}

// Null means the chain is not linked yet and the placeholder marks its bottom; both count as no
// building below.
bool CBuilding::HasRealPrevious() const
{
	return m_Previous != nullptr && m_Previous->IsValid();
}

std::string CBuilding::GetLocalisedName() const
{
	return LocaliseKey("building_" + m_Name);
}

std::string CBuilding::GetCategoryName() const
{
	return LocaliseKey("BUILDING_CATEGORY_" + std::to_string(m_Category));
}

float CBuilding::GetAIWillDo(const CProvince& province) const
{
	CScriptScope scope = ProvinceScope(province);
	return m_AIWillDo.GetValue(scope).ToFloat();
}

bool CBuilding::IsFort() const
{
	return m_Modifier.GetValue(MODIFIER_FORT_LEVEL) > CFixedPoint();
}

bool CBuilding::IsDepot() const
{
	return m_Modifier.GetValue(MODIFIER_DEPOT_LEVEL) > CFixedPoint();
}

bool CBuilding::IsAllowed(const CProvince& province, std::string* reason) const
{
	if (HasRealPrevious() && !province.HasBuilding(*m_Previous))
		return false;
	// A province that already holds the building is exempt, so the one standing does not forbid
	// itself. If the owner has it in one province only, that province passes this rule and another
	// is refused because 1 > 0. Without an owner the rule does not apply.
	if (m_OnePerCountry && !province.HasBuilding(*this))
	{
		const CCountry* owner = OwnerCountryOf(province);
		if (owner != nullptr &&
			(owner->GetNumProvincesWithBuilding(*this) > 0 || owner->GetNumBuildingsUnderConstruction(*this) > 0))
		{
			if (reason != nullptr)
				*reason = Localise("BUILD_BUILDING_ONE_PER_COUNTRY");
			return false;
		}
	}
	CScriptScope scope = ProvinceScope(province);
	if (m_Trigger.Evaluate(scope))
		return true;
	if (reason != nullptr)
		*reason = m_Trigger.GetBlockTooltip(scope, false, 0);
	return false;
}

std::string CBuilding::GetTooltip(bool showCost, bool showRestrictions, const CProvince* province) const
{
	std::string text = LocaliseKey("building_" + m_Name + "_desc") + "\n\n";
	const CCountry* owner = province != nullptr ? OwnerCountryOf(*province) : nullptr;
	if (owner != nullptr && showCost)
	{
		const CFixedPoint cost = owner->GetBuildingCost(*this);
		// A treasury equal to the cost counts as enough and shows green.
		const std::string amount =
			std::string(owner->GetTreasury() >= cost ? COLOUR_GREEN : COLOUR_RED) + FixedPointToDisplayString(cost, 2) + COLOUR_WHITE;
		text += Localise2("BUILDING_COST", "AMOUNT", amount, "TIME", std::to_string(owner->GetBuildingTime(*this))) + "\n\n";
	}
	if (owner != nullptr && showRestrictions)
		text += GetRestrictionsText(*province, *owner);
	text += m_Modifier.GetDescription(2);
	return text;
}

std::string CBuilding::GetRestrictionsText(const CProvince& province, const CCountry& owner) const
{
	std::string text;
	if (owner.GetRuleSet().IsSet(RULE_CAN_NOT_BUILD_BUILDINGS))
		text += Localise("FACTION_CANNOT_BUILD_BUILDINGS") + std::string("\n");
	if (HasRealPrevious() && !province.HasBuilding(*m_Previous))
		text += Localise1("BUILDING_REQUIRED", "BUILDING", m_Previous->GetLocalisedName()) + "\n";
	if (m_OnePerCountry)
	{
		// The two lines exclude each other: one standing elsewhere is reported before one under
		// construction. When FindHolder finds no province, neither line appears.
		if (owner.GetNumProvincesWithBuilding(*this) > 0 && !province.HasBuilding(*this))
		{
			if (const CProvince* holder = FindHolder(owner, *this))
				text += Localise1("ONE_PER_COUNTRY", "PROVINCE", holder->GetName()) + "\n";
		}
		else if (owner.GetNumBuildingsUnderConstruction(*this) > 0)
		{
			text += Localise("UNIQUE_BUILDING_BEING_CONSTRUCTED") + std::string("\n");
		}
	}
	CScriptScope scope = ProvinceScope(province);
	// Trimmed so that a text of blanks counts as no conditions and gets no heading; the closing
	// line break is added either way.
	const std::string conditions = StringTrim(m_Trigger.GetBlockTooltip(scope, false, 0));
	if (!conditions.empty())
		text += Localise("BUILDING_NO_TRIGGER") + std::string("\n");
	text += conditions + "\n";
	return text;
}
