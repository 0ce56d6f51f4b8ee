// The world of the country state, province, rebel and unit effect tests: the effect world with ideas,
// governments and the texts of these effects.
#pragma once

#include "EffectTestSupport.h"

#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "rules/Culture.h"

// One group, trade_ideas, holds three ideas. GroupLevel takes the name of the group, while Idea
// takes the name of a single idea such as shipping.
inline const char* const kStateEffectIdeas = "trade_ideas = { shipping = { } banking = { } exchange = { } }\n";
inline const char* const kStateEffectGovernments = "monarchy = { monarchy = yes }\nrepublic = { republic = yes }\n";

// Extends the effect world with two more singleton databases. They are filled after the base world
// is up and destroyed before it goes down, so a derived fixture that overrides SetUp or TearDown
// has to call these.
class CStateEffectWorld : public CEffectWorld
{
protected:
	void SetUp() override
	{
		CEffectWorld::SetUp();
		// The texts go in as one string, so the tables of the base world are joined here with
		// StateTexts.
		CTextDatabase::Create(Texts() + ProvinceTexts() + EffectTexts() + StateTexts(), 1);
		// Load takes the reader by reference, so it is held in a local for the length of the call.
		auto ideas = ReaderOver(kStateEffectIdeas, "ideas.txt");
		IdeaDatabase::GetInstance()->Load(*ideas);
		auto governments = ReaderOver(kStateEffectGovernments, "governments.txt");
		GovernmentDatabase::GetInstance()->Load(*governments);
	}

	void TearDown() override
	{
		// The databases are shared by the whole process; destroying them here keeps one test's
		// ideas and governments from reaching the next.
		IdeaDatabase::DestroyInstance();
		GovernmentDatabase::DestroyInstance();
		CEffectWorld::TearDown();
	}

	// Each entry is a key, a semicolon, the text, a semicolon and a line break. Names between
	// dollar signs are slots for values: ADD_IDEA has the slot NEW for the idea adopted.
	static std::string StateTexts()
	{
		return "ADD_IDEA;Adopt $NEW$;\nREM_IDEA;Abandon $LOSE$;\nGOV_CHANGE;Government becomes $GOV$;\n"
			   "TAG_CHANGE;Becomes $NEW$;\nCAPITAL_CHANGE;Capital moves to $NEW$;\nCULTURE_CHANGE;Culture becomes $NEW$;\n"
			   "ADD_ACCEPTED_CULTURE;Accept $NEW$;\nREM_ACCEPTED_CULTURE;No longer accept $LOSE$;\n"
			   "CULTURE_GROUP_UNION;Unite the $NEW$;\nRESET_CULTURE_GROUP_UNION;No longer unite the $OLD$;\n"
			   "shipping;Shipping;\nbanking;Banking;\nmonarchy;Monarchy;\n"
			   "NEW_CORE_EFFECT;Core on $NEW$;\nLOSE_CORE_EFFECT;No core on $LOSE$;\n"
			   "LOSE_CORE_EFFECT2;$WHO$ loses its core on $PROV$;\nADD_TEMP_CLAIM_EFFECT;Claim on $PROV$;\n"
			   "REM_TEMP_CLAIM_EFFECT;No claim on $PROV$;\nCHANGE_CONTROLLER_EFFECT;$WHO$ takes $WHERE$;\n"
			   "SECEDE_PROVINCE;$WHERE$ goes to $WHO$;\n"
			   "BASE_TAX;$DIRECTION$ $VALUE$ base tax in $WHERE$;\nCITYSIZE;$DIRECTION$ $VALUE$ people in $WHERE$;\n"
			   "EXTRA_NATIONALISM_DESC;$DIRECTION$ $VALUE$ years of nationalism in $WHERE$;\n"
			   "MULTCITYSIZE;$PERC$ people in $WHERE$;\n"
			   "REVOLTRISK_EFFECT;$DIRECTION$ $VALUE$ ($PERC$) revolt risk in $WHERE$;\n"
			   "PROV_MANPOWER;$DIRECTION$ $VALUE$ men in $WHERE$;\nADD_BUILDING;Build $NAME$ in $WHERE$;\n"
			   "REM_BUILDING;Tear down $NAME$ in $WHERE$;\nPCULTURE_CHANGE;$WHERE$ becomes $NAME$;\n"
			   "RENAME_PROV_EFF;$OLD$ is renamed $NEW$;\nRENAME_CAPITAL_EFF;$OLD$ is renamed $NEW$;\n"
			   "CREATE_REBELS;$SIZE$ $TYPE$ rise in $WHERE$;\nCREATE_REVOLT;$SIZE$ rebels rise in $WHERE$;\n"
			   "CHANGE_SIEGE;The siege of $WHERE$ turns $SIZE$;\nSIEGE_MINOR;slightly;\nSIEGE_AVERAGE;somewhat;\n"
			   "SIEGE_MAJOR;greatly;\nbuilding_fort2;Palisade II;\nADD_SUB_UNIT_EFFECT;$UNIT$ raised in $WHERE$;\n";
	}

	// The idea belongs to the database, so the pointer must not be used after TearDown.
	static const CIdea* Idea(const char* name) { return IdeaDatabase::GetInstance()->GetIdea(name); }
	static const CCulture* Culture(const char* name) { return CultureDatabase::GetInstance()->GetCulture(name); }
	// The level of the idea group in the country; -1 when the country has not started it.
	static int GroupLevel(int country, const char* group)
	{
		for (const auto& [ideaGroup, level] : Country(country)->GetIdeaGroups())
		{
			if (ideaGroup->GetName() == group)
				return level;
		}
		// The value -1 keeps a group that was not started apart from one listed at level 0.
		return -1;
	}
	// Reads and describes the script against m_Scope without executing it.
	std::string Describe(const std::string& text) { return ReadEffects(text)->Describe(m_Scope, 0, "", 0); }
};
