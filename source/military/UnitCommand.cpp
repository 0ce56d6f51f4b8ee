/*
 * Carries unit orders between objects and script text and decides which machine may give them. An
 * order starts from an object or from a blank instance, WriteMembers puts out the id pair, and
 * ReadMember fills it in again from the reader. The Resolve helpers turn a reference into a typed
 * pointer on demand, and MayCommand builds on the same lookup. The static helpers serve derived
 * commands that hold further references or lists, so that these share one written form and one
 * permission rule.
 */
#include "military/UnitCommand.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CUnitCommand::CUnitCommand(int type)
	: CCommand(type)
{
}

CUnitCommand::CUnitCommand(int type, const CId* object, const std::string& name)
	: CCommand(type)
	, m_Object(object, name)
{
}

bool CUnitCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommand(m_Object, machine);
}

void CUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, GetReferenceKey(), m_Object);
	CCommand::WriteMembers(writer);
}

void CUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Reading and writing both ask GetReferenceKey, so a derived command that overrides it changes
	// both sides together and its text stays readable.
	if (keyword == GetReferenceKey())
		ReadReference(reader, m_Object);
	else
		CCommand::ReadMember(reader, keyword);
}

int CUnitCommand::GetReferenceKey() const
{
	return KEYWORD_UNIT;
}

CUnit* CUnitCommand::ResolveUnit(const CObjectRef& reference)
{
	// The cast gives null both for a reference that resolves to nothing and for an object of
	// another kind, so callers need one null check for both.
	return dynamic_cast<CUnit*>(reference.Resolve());
}

CSubUnit* CUnitCommand::ResolveSubUnit(const CObjectRef& reference)
{
	return dynamic_cast<CSubUnit*>(reference.Resolve());
}

CLeader* CUnitCommand::ResolveLeader(const CObjectRef& reference)
{
	return dynamic_cast<CLeader*>(reference.Resolve());
}

bool CUnitCommand::MayCommand(const CObjectRef& reference, int32_t machine)
{
	// An empty reference passes here, so permission alone does not prove that there is an object
	// to act on.
	if (reference.IsEmpty())
		return true;
	CId* object = reference.Resolve();
	const CGameState* state = CGameState::GetInstance();
	if (const auto* unit = dynamic_cast<const CUnit*>(object))
		return state->MayActForCountry(machine, unit->GetCountry());
	// A sub-unit has no country of its own here; one without a parent unit is refused before the
	// country is asked for.
	if (const auto* subUnit = dynamic_cast<const CSubUnit*>(object))
		return subUnit->GetUnit() != nullptr && state->MayActForCountry(machine, subUnit->GetUnit()->GetCountry());
	// The shared "no leader" object belongs to no one in this check, so each machine may name it.
	if (const auto* leader = dynamic_cast<const CLeader*>(object))
		return leader == CLeader::GetNoLeader() || state->MayActForCountry(machine, leader->GetCountry());
	// A null object fails each cast above and ends here too, so a stale id is refused.
	return false;
}

bool CUnitCommand::HasIdeaAbility(const CUnit* unit, int ability)
{
	const CCountry* country = unit != nullptr ? unit->GetCountry().GetCountry() : nullptr;
	return country != nullptr && country->HasIdeaAbility(ability);
}

bool CUnitCommand::MayCommandAll(const std::vector<CObjectRef>& references, int32_t machine)
{
	// One refusal rejects the whole list; an empty list is allowed.
	for (const CObjectRef& reference : references)
	{
		if (!MayCommand(reference, machine))
			return false;
	}
	return true;
}

std::vector<CUnit*> CUnitCommand::ResolveUnits(const std::vector<CObjectRef>& references)
{
	std::vector<CUnit*> units;
	units.reserve(references.size());
	// Nulls are kept, so entry i of the result still belongs to reference i.
	for (const CObjectRef& reference : references)
		units.push_back(ResolveUnit(reference));
	return units;
}

void CUnitCommand::WriteReferences(CScriptWriter& writer, int keyword, const std::vector<CObjectRef>& references)
{
	for (const CObjectRef& reference : references)
		WriteReference(writer, keyword, reference);
}

void CUnitCommand::WriteReference(CScriptWriter& writer, int keyword, const CObjectRef& reference)
{
	writer.WriteId(keyword, reference.GetPair());
}

void CUnitCommand::ReadReference(CScriptReader& reader, CObjectRef& reference)
{
	// Only the id pair is replaced.
	CIdPair pair;
	reader.ReadId(pair);
	reference.SetPair(pair);
}

void CUnitCommand::WriteSwitch(CScriptWriter& writer, int keyword, bool value)
{
	writer.WriteBool(keyword, value);
}

void CUnitCommand::ReadSwitch(CScriptReader& reader, bool& value)
{
	reader.ReadBool(value);
}

std::vector<CObjectRef> CUnitCommand::ReferencesTo(const std::vector<CUnit*>& units)
{
	std::vector<CObjectRef> references;
	references.reserve(units.size());
	// Each pointer is dereferenced for its name, so the list must hold no nulls.
	for (const CUnit* unit : units)
		references.emplace_back(unit, unit->GetName());
	return references;
}

bool CUnitCommand::ReadFlag(const CScriptReader& reader)
{
	return reader.GetValue().type == KEYWORD_YES;
}

void CUnitCommand::WriteName(CScriptWriter& writer, const std::string& name)
{
	writer.WriteString(KEYWORD_NAME, name);
}

void CUnitCommand::ReadName(CScriptReader& reader, std::string& name)
{
	reader.ReadString(name);
}

int CUnitCommand::NameKeyword()
{
	return KEYWORD_NAME;
}
