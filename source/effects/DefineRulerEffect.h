// "define_ruler": a new ruler of the scope's country, with the name and skills the block gives; a skill not
// given (0) is drawn, and a ruler without name or rebel flag is a local leader whose skills are raised at random.
#pragma once

#include "effects/Effect.h"

#include <string>

class CDefineRulerEffect : public CEffect
{
public:
	// "id", "name", "DIP", "MIL", "ADM", "rebel", "female", "picture"; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute(CScriptScope& scope, int flag) override;
	// "DEFINE_RULER_EFFECT" with NAME, ADM, MIL and DIP as the ruler would be drawn, skills above 9 lowered;
	// nothing for a rebel ruler.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

private:
	struct SRuler
	{
		std::string name;
		int dip = 0;
		int mil = 0;
		int adm = 0;
	};
	// The name and skills before the limits, drawn from a generator seeded by the scope's next draw plus flag.
	SRuler Draw(CScriptScope& scope, int flag) const;

	bool m_Rebel = false;
	int m_Id = 0;
	std::string m_Name;
	int m_DIP = 0;
	int m_MIL = 0;
	int m_ADM = 0;
	bool m_Female = false;
	std::string m_Picture;
};
