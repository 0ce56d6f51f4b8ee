// A national idea: country modifiers and military abilities that a country takes with its place in an idea group.
#pragma once

#include "effects/AIChance.h"
#include "rules/NamedModifier.h"

#include <string>

class CIdeaGroup;
class CScriptScope;

// The abilities an idea may grant; a country's mask is the OR of its adopted ideas' abilities.
enum EIdeaAbility : int
{
	IDEA_MARCH_TO_GUNS = 1,
	IDEA_SEA_REPAIR = 2,
	IDEA_FORCE_MARCH = 4,
	IDEA_SCORCH_EARTH = 8,
	IDEA_REPAIR_IN_ALLIED_PORTS = 16,
	IDEA_PONTONEERS = 32,
	IDEA_WINTER_SUPPLIES = 64,
};

class CIdea : public CNamedModifier
{
public:
	// Registers the name as a keyword and renders its localised name now. The preceding idea is the one read
	// before it in its group (the placeholder for the first); the index runs over every idea of the file from 1.
	CIdea(const std::string& name, const CIdeaGroup* group, const CIdea* preceding, int index);

	// "ai_chance", the seven ability keys ("yes" grants one; nothing takes one back), other keys are the modifier's.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Every idea but the "noidea" placeholder.
	bool IsReal() const { return m_Index != 0; }
	int GetIndex() const { return m_Index; }
	int GetKeyword() const { return m_Keyword; }
	const CIdeaGroup* GetGroup() const { return m_Group; }
	const CIdea* GetPrecedingIdea() const { return m_Preceding; }
	int GetAbilities() const { return m_Abilities; }
	// ORs the idea's abilities into the mask.
	void AddAbilities(int& mask) const { mask |= m_Abilities; }
	// How much the computer player wants the idea in the scope: its "ai_chance", 1 without one.
	CFixedPoint GetAIChance(CScriptScope& scope) const { return m_AIChance.GetValue(scope); }

	// The localisation of the name and "_desc".
	std::string GetDescriptionText() const override;
	// A line per ability, in the order of their bits, then the modifier's lines.
	std::string GetTooltip() const;

private:
	// The placeholder "noidea": index 0, its own preceding idea.
	friend class IdeaDatabase;
	explicit CIdea(const CIdeaGroup* group);

	int m_Keyword;
	const CIdeaGroup* m_Group;
	const CIdea* m_Preceding;
	int m_Index;
	CAIChance m_AIChance;
	int m_Abilities = 0;
};
