/*
 * Fills a decision from its script block, one member at a time, and answers with its weight for
 * the computer and its texts. An unknown key is logged and skipped, so the rest of the block is
 * still read.
 */
#include "effects/Decision.h"

#include "core/Log.h"
#include "country/CountryTag.h"
#include "effects/EventText.h"
#include "effects/ScriptScope.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CDecision::CDecision(std::string name)
	: m_Name(std::move(name))
{
}

void CDecision::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_POTENTIAL:
		m_Potential.Read(reader);
		break;
	case KEYWORD_ALLOW:
		m_Allow.Read(reader);
		break;
	case KEYWORD_EFFECT:
		m_Effect.Read(reader);
		break;
	case KEYWORD_AI_WILL_DO:
		m_AIWillDo.Read(reader);
		break;
	case KEYWORD_AI_IMPORTANCE:
		reader.ReadInt(m_Importance);
		reader.SkipValue();
		break;
	default:
		CLog("decision", __LINE__, LOG_ERROR) << "Unknown key \"" << reader.GetKey().text << "\" in decision " << m_Name
											  << " in " << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
		// A block goes whole: its statements are no keys of the decision.
		reader.SkipValue();
		break;
	}
}

float CDecision::GetAIWeight(CScriptScope& scope) const
{
	// The raw value counts thousandths: 1500 gives 1.5, and 0 gives 0.0, at which the computer
	// leaves the decision alone.
	return static_cast<float>(m_AIWillDo.GetValue(scope).GetRaw()) / 1000.0f;
}

std::string CDecision::GetTitle(const CScriptScope& scope) const
{
	// MakeRoot changes the scope it is called on, so the text is made from a copy and the caller's
	// scope keeps its own root.
	CScriptScope copy(scope);
	copy.MakeRoot();
	return ReplaceEventTextVariables(GetTitleKey(), copy, CCountryTag());
}

std::string CDecision::GetDescription(const CScriptScope& scope) const
{
	CScriptScope copy(scope);
	copy.MakeRoot();
	return ReplaceEventTextVariables(GetDescriptionKey(), copy, CCountryTag());
}
