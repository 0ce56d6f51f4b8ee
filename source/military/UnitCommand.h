// What every order to an army, a navy, a regiment or a leader shares: the reference to what it acts on, found
// again by id each time it is needed, its written form, who may send it, and its clone.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

#include <cstdint>
#include <string>
#include <vector>

class CId;
class CLeader;
class CSubUnit;
class CUnit;

class CUnitCommand : public CCommand
{
public:
	// The longest name an order may give a unit or a sub-unit.
	static constexpr std::size_t MAX_NAME_LENGTH = 255;
	// The most units one order may name.
	static constexpr std::size_t MAX_LISTED_UNITS = 1000;

	// The session keeps no copy of a unit command for machines that join later.
	bool ShouldStoreForSynch() const final { return false; }
	// The host, or the machine that leads the country of what the reference names (a regiment's unit, a leader's
	// country); commands naming more than one object ask for each.
	bool IsAllowedFrom(int32_t machine) const override;
	// The reference under its key, then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	// The reference's key; any other goes to the base.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CObjectRef& GetReference() const { return m_Object; }

	// The army or navy registered under the reference's id now; null when there is none or it is something else.
	static CUnit* ResolveUnit(const CObjectRef& reference);
	static CSubUnit* ResolveSubUnit(const CObjectRef& reference);
	static CLeader* ResolveLeader(const CObjectRef& reference);
	// Whether the machine may act for the object the reference names: a unit's country, a regiment's unit's
	// country, a leader's country. Nothing that does not resolve may be ordered; an empty reference names nothing
	// and is allowed.
	static bool MayCommand(const CObjectRef& reference, int32_t machine);
	// The unit exists and its country has the idea ability.
	static bool HasIdeaAbility(const CUnit* unit, int ability);
	// Whether the machine may act for every unit of the list.
	static bool MayCommandAll(const std::vector<CObjectRef>& references, int32_t machine);
	// The units of the list as they resolve now, null for each that does not.
	static std::vector<CUnit*> ResolveUnits(const std::vector<CObjectRef>& references);

protected:
	explicit CUnitCommand(int type);
	// The reference names the object (null for the empty reference).
	CUnitCommand(int type, const CId* object, const std::string& name);
	CUnitCommand(const CUnitCommand& other) = default;

	// "unit" for the commands that name an army or a navy, "sub_unit" for those that name a regiment or a ship.
	virtual int GetReferenceKey() const;

	CUnit* ResolveUnit() const { return ResolveUnit(m_Object); }
	CSubUnit* ResolveSubUnit() const { return ResolveSubUnit(m_Object); }
	CLeader* ResolveLeader() const { return ResolveLeader(m_Object); }

	// The key and the reference's id block.
	static void WriteReference(CScriptWriter& writer, int keyword, const CObjectRef& reference);
	// The id block of the value; the object is found when the reference is resolved.
	static void ReadReference(CScriptReader& reader, CObjectRef& reference);
	// Each reference under the key, in list order.
	static void WriteReferences(CScriptWriter& writer, int keyword, const std::vector<CObjectRef>& references);
	// The switch as "yes" or "no".
	static void WriteSwitch(CScriptWriter& writer, int keyword, bool value);
	static void ReadSwitch(CScriptReader& reader, bool& value);
	// A new name under "name".
	static void WriteName(CScriptWriter& writer, const std::string& name);
	static void ReadName(CScriptReader& reader, std::string& name);
	// The key of the name, for readers in templates that do not see the keyword table.
	static int NameKeyword();
	// One reference to each unit.
	static std::vector<CObjectRef> ReferencesTo(const std::vector<CUnit*>& units);
	// "yes" sets the flag, any other value clears it.
	static bool ReadFlag(const CScriptReader& reader);

	CObjectRef m_Object;
};

// The clone every unit command makes of itself, through its copy constructor.
template <class TCommand>
class CUnitCommandOf : public CUnitCommand
{
public:
	CCommand* Clone(std::string sourceName) const override
	{
		auto* clone = new TCommand(static_cast<const TCommand&>(*this));
		clone->SetSourceName(std::move(sourceName));
		return clone;
	}

protected:
	using CUnitCommand::CUnitCommand;
};

// A unit command that sets one switch of the unit: the unit, then the switch under its key as "yes" or "no".
template <class TCommand>
class CUnitSwitchCommandOf : public CUnitCommandOf<TCommand>
{
public:
	void WriteMembers(CScriptWriter& writer) const override
	{
		CUnitCommand::WriteReference(writer, this->GetReferenceKey(), this->m_Object);
		CUnitCommand::WriteSwitch(writer, m_SwitchKey, m_Value);
		CCommand::WriteMembers(writer);
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == m_SwitchKey)
			CUnitCommand::ReadSwitch(reader, m_Value);
		else
			CUnitCommand::ReadMember(reader, keyword);
	}

protected:
	// The switch is written under its own key.
	CUnitSwitchCommandOf(int type, int switchKey)
		: CUnitCommandOf<TCommand>(type)
		, m_SwitchKey(switchKey)
	{
	}
	CUnitSwitchCommandOf(int type, int switchKey, const CId& unit, const std::string& name, bool value)
		: CUnitCommandOf<TCommand>(type, &unit, name)
		, m_SwitchKey(switchKey)
		, m_Value(value)
	{
	}

	int m_SwitchKey;
	bool m_Value = false;
};

// A command that gives the object it names a new name: the reference, then "name".
template <class TCommand>
class CUnitRenameCommandOf : public CUnitCommandOf<TCommand>
{
public:
	void WriteMembers(CScriptWriter& writer) const override
	{
		CUnitCommand::WriteReference(writer, this->GetReferenceKey(), this->m_Object);
		CUnitCommand::WriteName(writer, m_Name);
		CCommand::WriteMembers(writer);
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == CUnitCommand::NameKeyword())
			CUnitCommand::ReadName(reader, m_Name);
		else
			CUnitCommand::ReadMember(reader, keyword);
	}

protected:
	explicit CUnitRenameCommandOf(int type)
		: CUnitCommandOf<TCommand>(type)
	{
	}
	CUnitRenameCommandOf(int type, const CId& object, const std::string& oldName, const std::string& name)
		: CUnitCommandOf<TCommand>(type, &object, oldName)
		, m_Name(name)
	{
	}

	std::string m_Name;
};

// A unit command that names a list of units: one reference per unit under "unit", in list order.
template <class TCommand>
class CUnitListCommandOf : public CUnitCommandOf<TCommand>
{
public:
	void WriteMembers(CScriptWriter& writer) const override
	{
		CUnitCommand::WriteReferences(writer, this->GetReferenceKey(), m_Units);
		CCommand::WriteMembers(writer);
	}
	// Each "unit" key adds a unit to the list.
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == this->GetReferenceKey())
			CUnitCommand::ReadReference(reader, m_Units.emplace_back());
		else
			CCommand::ReadMember(reader, keyword);
	}
	// The machine may act for every unit of the list.
	bool IsAllowedFrom(int32_t machine) const override { return CUnitCommand::MayCommandAll(m_Units, machine); }

protected:
	explicit CUnitListCommandOf(int type)
		: CUnitCommandOf<TCommand>(type)
	{
	}
	CUnitListCommandOf(int type, const std::vector<CUnit*>& units)
		: CUnitCommandOf<TCommand>(type)
		, m_Units(CUnitCommand::ReferencesTo(units))
	{
	}

	std::vector<CObjectRef> m_Units;
};
