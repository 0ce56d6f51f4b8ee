// The effect tests' world: the province tests' countries, provinces and modifiers, the effects' texts, and
// effect blocks read from text.
#pragma once

#include "../map/ProvinceWorld.h"

#include "core/LogChannels.h"
#include "effects/Effect.h"
#include "effects/ScriptScope.h"

#include <memory>
#include <string>

// Reads the statements of the text into an effect list, as an event option reads its effects.
inline std::unique_ptr<CEffect> ReadEffects(const std::string& text)
{
	auto reader = ReaderOver(text);
	auto block = std::make_unique<CEffect>();
	block->Read(*reader);
	return block;
}

class CEffectWorld : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts() + EffectTexts(), 1);
		CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
		Place(m_Scope, FRA, 0);
	}

	static std::string EffectTexts()
	{
		return "TREASURY_EFFECT;$DIRECTION$ $VALUE$ ducats;\nGAIN;Gain;\nLOSE;Lose;\n"
			   "PRESTIGE_EFFECT;$DIRECTION$ $VALUE$ prestige;\nWAREXHAUSTION_EFFECT;$DIRECTION$ $VALUE$ weariness;\n"
			   "IDEAPOINTS_EFFECT;$DIRECTION$ $VALUE$ idea points;\nDIPLOMATS;$DIRECTION$ $VALUE$ diplomats;\n"
			   "MANPOWER_EFFECT;$DIRECTION$ $VALUE$ men;\nRANDOM_EFFECT;$CHANCE$% chance: ;\n"
			   "RANDOM_LIST_EFFECT;One of $SIZE$: ;\nNO_EFFECT;Nothing;\n"
			   "MODIFIER_ADDED;$WHERE$ gets $WHAT$ until $DATE$;\nMODIFIER_REMOVED;$WHERE$ loses $WHAT$;\n"
			   "ALL_OWNED_PROVS;every province;\ngood_harvest;Good harvest;\nLOAN_SIZE;Loans of $SIZE$;\n"
			   "REMOVE_FOW;$COUNTRY$ revealed for $MONTHS$ months;\n";
	}

	// Reads the text and runs it in the scope.
	void Run(const std::string& text)
	{
		ReadEffects(text)->Execute(m_Scope, 0);
	}

	CScriptScope m_Scope;
};
