/*
 * Reads a block of conditions into a tree of triggers and supplies what their classes share. Each
 * statement goes to HandleToken, which creates one child, stores it in m_Children and lets it read
 * its own value or block, so nesting follows from recursion. Afterwards evaluation, tooltips,
 * computer player wishes and counts run down the same tree, with the scope, the negation and the
 * depth passed along as arguments. The helpers at the end turn script values into numbers, names
 * or countries; "this" and "from" are kept as flags and resolved anew at each use.
 */
#include "triggers/Trigger.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryTag.h"
#include "effects/ScopeSelector.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Continent.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/Region.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "triggers/BuildingCountTrigger.h"
#include "triggers/ProvinceGroupTrigger.h"
#include "triggers/ScopeTrigger.h"
#include "triggers/TriggerKeywords.h"
#include "triggers/TroopPercentTrigger.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
// The escape \xA7 ends before the colour letter only because R, G, W and Y are no hexadecimal
// digits; a letter from A to F would need a split literal.
const char* const RED_STAR = "(\xA7R*\xA7W)";
const char* const GREEN_STAR = "(\xA7G*\xA7W)";
const char* const INDENT = "   ";
}

CTrigger::~CTrigger()
{
	m_Children.ClearOwnedList();
}

void CTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	HandleToken(reader, keyword);
}

// Tries the built-in keywords first, so a scope word, region or building with the same name as one
// of them is never reached.
void CTrigger::HandleToken(CScriptReader& reader, int keyword)
{
	const bool blockValue = reader.GetValue().IsType(TOKEN_OPEN_BRACE);
	if (const STriggerKeyword* entry = FindTriggerKeyword(keyword))
	{
		if (entry->block != blockValue)
		{
			// A block keyword with a single value, or the other way round: nothing is made of it.
			reader.ReportMalformed();
			reader.SkipValue();
			return;
		}
		CTrigger* trigger = entry->create();
		// The child joins the tree before it reads, so the parent already owns it if reading
		// breaks off.
		AddChild(trigger);
		if (blockValue)
			trigger->Read(reader);
		else
			trigger->ReadValue(reader.GetValue());
		return;
	}
	if (blockValue ? TryScopeTrigger(reader) || TryProvinceGroupTrigger(reader)
				   : TryBuildingCountTrigger(reader) || TryTroopPercentTrigger(reader, keyword))
		return;
	// Logged before the skip, while the reader still stands at the statement.
	ReportUnknown(reader);
	// The value goes whole, a block with all its statements, so that its brace closes only itself.
	reader.SkipValue();
}

bool CTrigger::TryBuildingCountTrigger(CScriptReader& reader)
{
	// Without a database no building is known; asking must not create one while other files are read.
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	const CBuilding* building = buildings ? buildings->GetBuilding(reader.GetKey().text) : nullptr;
	if (building == nullptr || !building->IsValid())
		return false;
	CTrigger* trigger = new CBuildingCountTrigger(*building);
	AddChild(trigger);
	trigger->ReadValue(reader.GetValue());
	return true;
}

bool CTrigger::TryTroopPercentTrigger(CScriptReader& reader, int keyword)
{
	if (GetSubUnitTypeFromToken(keyword) == SUBUNIT_TYPE_UNKNOWN)
		return false;
	auto* trigger = new CTroopPercentTrigger();
	AddChild(trigger);
	// The key, not the value, goes to ReadValue: it names the sub-unit type, and the number after
	// it is the share.
	trigger->ReadValue(reader.GetKey());
	trigger->SetShare(reader.GetValue().ToFixedPoint());
	return true;
}

bool CTrigger::TryScopeTrigger(CScriptReader& reader)
{
	auto selector = std::make_unique<CScopeSelector>(reader.GetKey());
	CScriptScope empty;
	// An empty scope is enough here: only an unknown key is refused, while a known key that finds
	// nothing now is kept for Evaluate.
	if (selector->Resolve(empty).IsUnknownKey())
		return false;
	CTrigger* trigger = new CScopeTrigger(std::move(selector));
	AddChild(trigger);
	trigger->Read(reader);
	return true;
}

bool CTrigger::TryProvinceGroupTrigger(CScriptReader& reader)
{
	const CMap* map = CMap::GetInstance();
	if (map == nullptr)
		return false;
	const std::string& name = reader.GetKey().text;
	const CNamedProvinceGroup* group = map->FindRegion(name);
	if (group == nullptr)
		group = map->FindContinent(name);
	if (group == nullptr)
		return false;
	CTrigger* trigger = new CProvinceGroupTrigger(*group);
	AddChild(trigger);
	trigger->Read(reader);
	return true;
}

void CTrigger::ReportUnknown(CScriptReader& reader) const
{
	CLog("trigger", __LINE__, LOG_ERROR) << "Unknown trigger-type " << reader.GetKey().text << " in "
										 << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
}

void CTrigger::ReadValue(const CToken&)
{
}

std::string CTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	return GetChildrenTooltip(scope, negated, depth);
}

void CTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	AddChildrenAIWishes(ai, scope, negated, weight);
}

// Counts the trigger as one condition however many children it has; a block that wants its
// children counted one by one has to override this.
void CTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	++total;
	if (Evaluate(scope))
		++fulfilled;
}

std::string CTrigger::GetChildrenTooltip(CScriptScope& scope, bool negated, int depth) const
{
	std::string text;
	for (const CTrigger* child : m_Children)
	{
		const std::string line = child->GetTooltip(scope, negated, depth);
		if (!line.empty())
		{
			text += Indent(depth);
			if (depth == 0)
				text += Marker(child->Evaluate(scope), negated);
			text += line;
		}
		// Outside the test above, since a block trigger may have no line of its own and still have
		// children to describe.
		text += child->GetBlockTooltip(scope, negated, depth);
	}
	return text;
}

bool CTrigger::ReadsComputerMemory() const
{
	for (const CTrigger* child : m_Children)
	{
		if (child->ReadsComputerMemory())
			return true;
	}
	return false;
}

// A block without children holds, as an empty "and" does.
bool CTrigger::EvaluateChildren(CScriptScope& scope) const
{
	for (const CTrigger* child : m_Children)
	{
		if (!child->Evaluate(scope))
			return false;
	}
	return true;
}

void CTrigger::AddChildrenAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	for (const CTrigger* child : m_Children)
		child->AddAIWishes(ai, scope, negated, weight);
}

void CTrigger::CountChildren(CScriptScope& scope, int& fulfilled, int& total) const
{
	for (const CTrigger* child : m_Children)
		child->CountFulfilled(scope, fulfilled, total);
}

std::string CTrigger::Indent(int depth)
{
	std::string text;
	for (int level = 0; level < depth; ++level)
		text += INDENT;
	return text;
}

std::string CTrigger::Marker(bool holds, bool negated)
{
	// Equal flags mean failure in the sense read: a condition that fails without "not" is red, and
	// so is one that holds under "not".
	return holds == negated ? RED_STAR : GREEN_STAR;
}

std::string CTrigger::GetHeaderTooltip(CScriptScope& scope, CScriptScope& childScope, bool negated, int depth,
	const std::string& label) const
{
	std::string text = Indent(depth);
	if (depth == 0)
		text += Marker(Evaluate(scope), negated);
	text += label;
	text += ":\n";
	// The deeper level also keeps the children from getting stars: a block at depth 0 shows one
	// star for the whole, its children three blanks.
	return text + GetChildrenTooltip(childScope, negated, depth + 1);
}

std::string CTrigger::GetKeyedLine(const char* key, const char* negatedKey, bool negated, const std::string& value)
{
	return Localise(negated ? negatedKey : key) + "\xA7Y" + value + "\xA7W\n";
}

std::string CTrigger::GetStateKey(const char* positiveKey, const char* negativeKey, bool value, bool negated)
{
	// A true value under "not" gives true != true, hence the negative key.
	return Localise(value != negated ? positiveKey : negativeKey);
}

std::string CTrigger::GetStateLine(const char* positiveKey, const char* negativeKey, bool value, bool negated)
{
	return GetStateKey(positiveKey, negativeKey, value, negated) + "\n";
}

std::string CTrigger::GetCountLine(const char* key, const char* negatedKey, bool negated, int value, const char* unitKey)
{
	std::string number = " ";
	number += std::to_string(value);
	return LocaliseSense(key, negatedKey, negated) + Highlight(number) + " " + Localise(unitKey) + "\n";
}

std::string CTrigger::LocaliseSense(const char* key, const char* negatedKey, bool negated)
{
	return Localise(negated ? negatedKey : key);
}

std::string CTrigger::Highlight(const std::string& text)
{
	return "\xA7Y" + text + "\xA7W";
}

std::string CTrigger::GetProvinceName(int id)
{
	const CProvince* province = GetProvinceOf(id);
	if (province && province->GetTemplate())
		return province->GetName();
	// For id 9999 without a province the key is "PROV9999".
	return LocaliseKey("PROV" + std::to_string(id));
}

CCountryTag CTrigger::ResolveOtherCountry(const CScriptScope& scope, EOtherCountryRule rule, const CCountryTag& tag) const
{
	const CScriptScope& root = scope.GetRoot();
	if (m_This)
	{
		// A root with a valid country answers CONTROLLER just like PLAIN; only without one does
		// the controller of its province stand in.
		if (rule == OTHER_PLAIN || (rule == OTHER_CONTROLLER && root.GetCountry().IsValid()))
			return root.GetCountry();
		if (rule == OTHER_CONTROLLER)
			return GetControllerOf(root.GetProvinceId());
		// Left are ROOT and SCOPE, which treat THIS alike and differ only for FROM.
		return scope.GetThisCountry();
	}
	if (m_From)
	{
		if (rule == OTHER_SCOPE)
			return scope.GetFromCountry();
		if (rule == OTHER_CONTROLLER && !root.GetFromCountry().IsValid())
			return GetControllerOf(root.GetFromProvince());
		return root.GetFromCountry();
	}
	return tag;
}

CCountryTag CTrigger::GetControllerOf(int province)
{
	const CProvince* found = GetProvinceOf(province);
	return found ? found->GetController() : CCountryTag();
}

CCountry* CTrigger::GetCountryOf(const CCountryTag& tag)
{
	return CountryDatabase::GetInstance()->GetCountry(tag);
}

CProvince* CTrigger::GetProvinceOf(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state ? state->FindProvince(id) : nullptr;
}

const CRebelFaction* CTrigger::GetRebelFactionOf(const CScriptScope& scope)
{
	if (scope.GetRebelFaction().IsNull())
		return nullptr;
	// The cast gives null both for a missing object and for an id that belongs to another kind of
	// object.
	return dynamic_cast<const CRebelFaction*>(FindObjectById(scope.GetRebelFaction()));
}

CDate CTrigger::GetGameDate()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state ? state->GetDate() : CDate::InitNull();
}

bool CTrigger::ReadThisOrFrom(const CToken& value)
{
	if (value.IsType(KEYWORD_THIS))
		m_This = true;
	else if (value.IsType(KEYWORD_FROM))
		m_From = true;
	else
		return false;
	return true;
}

int CTrigger::ReadIntValue(const CToken& value)
{
	// The 0 for "this" and "from" is a filler; IsThis and IsFrom tell it from a written 0.
	return ReadThisOrFrom(value) ? 0 : ReadLeadingInt(value);
}

int CTrigger::ReadLeadingInt(const CToken& value)
{
	// strtol stops at the first character that is no digit, so "12abc" gives 12; where long has 64
	// bits, 3000000000 is cut to 2147483647 below.
	const long number = std::strtol(value.text.c_str(), nullptr, 10);
	if (number > INT_MAX)
		return INT_MAX;
	if (number < INT_MIN)
		return INT_MIN;
	return static_cast<int>(number);
}

bool CTrigger::ReadYesNoValue(const CToken& value)
{
	return value.IsType(KEYWORD_YES);
}

CFixedPoint CTrigger::ReadFixedValue(const CToken& value)
{
	return value.ToFixedPoint();
}

std::string CTrigger::ReadNameValue(const CToken& value)
{
	return value.text;
}

CCountryTag CTrigger::ReadCountryValue(const CToken& value)
{
	if (ReadThisOrFrom(value))
		return CCountryTag();
	return CountryDatabase::GetInstance()->FindTag(value.text);
}
