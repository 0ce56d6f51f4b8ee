/*
 * Reads a modifier and its duration from a block and builds the text that tells of the modifier
 * and its end date.
 */
#include "effects/AddModifierEffect.h"

#include "core/Date.h"
#include "gamestate/GameState.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/NamedModifier.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextObject.h"

#include <algorithm>
#include <cstdint>

void CAddModifierEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_NAME)
		m_Modifier = ReadModifierValue(reader.GetValue());
	else if (keyword == KEYWORD_DURATION)
		m_Duration = ReadIntValue(reader.GetValue());
	reader.SkipValue();
}

// Dereferences the modifier unchecked, so callers must first test GetModifier() for null.
std::string CAddModifierEffect::GetAddedText(const std::string& where) const
{
	CDate end = NBase::END_DATE;
	if (m_Duration > 0)
	{
		// The end counts from the current game date. The product is formed in 64 bits so that a
		// large day count cannot overflow, then capped at INT32_MAX / 2 = 1073741823 hours before
		// it is narrowed.
		end = CGameState::GetInstance()->GetDate();
		// Far durations stop short of the end of the calendar.
		end.AddHours(static_cast<int32_t>(std::min<int64_t>(int64_t{m_Duration} * CDate::HOURS_PER_DAY, INT32_MAX / 2)));
	}
	CTextObject text("MODIFIER_ADDED");
	text.AddVariable("WHERE", where);
	text.AddTextVariable("WHAT", CTextObject(m_Modifier->GetScriptName()));
	text.AddVariable("DATE", DateToLongText(end));
	text.AddVariable("EFFECT", m_Modifier->GetDescription(2));
	return Line(LocaliseText(text));
}
