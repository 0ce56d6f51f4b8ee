/*
 * Ties a named modifier to an expiry date, saves it by name, and sorts running modifiers from
 * expired ones. Year 1 marks a modifier without time limit: GetExpiryAfterDays sets it and
 * IsPermanent recognises it.
 */
#include "rules/TimedModifier.h"

#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdint>
#include <string>

CTimedModifier::CTimedModifier()
	: m_Expiry(CDate::InitNull())
{
}

// The modifier is borrowed, not owned, and must outlive this object.
CTimedModifier::CTimedModifier(const CNamedModifier* modifier, const CDate& expiry)
	: m_Modifier(modifier)
	, m_Expiry(expiry)
{
}

void CTimedModifier::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_MODIFIER, m_Modifier != nullptr ? m_Modifier->GetScriptName() : std::string());
	writer.WriteString(KEYWORD_DATE, m_Expiry.ToString());
}

void CTimedModifier::ReadMember(CScriptReader& reader, int keyword)
{
	std::string text;
	switch (keyword)
	{
	case KEYWORD_MODIFIER:
		// The modifier database must be loaded before this runs.
		if (reader.ReadString(text))
			m_Modifier = CModifierDatabase::GetInstance()->GetModifier(text);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_Expiry);
		break;
	default:
		// Keys of other versions are passed over, a block with all its contents.
		reader.SkipValue();
		break;
	}
}

bool CTimedModifier::IsPermanent() const
{
	return m_Expiry.GetYear() < 2;
}

bool CTimedModifier::HasExpired(const CDate& now) const
{
	// A modifier still runs at the exact expiry time. The permanent test is needed because year 1
	// lies before later dates.
	return !IsPermanent() && m_Expiry < now;
}

CDate CTimedModifier::GetExpiryAfterDays(const CDate& now, int days)
{
	CDate expiry = now;
	if (days < 0)
	{
		expiry.SetYear(1);
		return expiry;
	}
	// A far end stops at the end of the calendar.
	expiry.AddHours(std::int64_t{days} * CDate::HOURS_PER_DAY);
	return expiry;
}

void CTimedModifier::AddRunning(std::vector<CTimedModifier>& modifiers, const CDate& now, CModifier& sum,
	const std::function<void(const CTimedModifier&)>& onExpired)
{
	// The callback must not change the list, which is still being walked.
	std::vector<CTimedModifier> running;
	running.reserve(modifiers.size());
	for (const CTimedModifier& timed : modifiers)
	{
		if (timed.HasExpired(now))
			onExpired(timed);
		else
			running.push_back(timed);
	}
	modifiers.swap(running);
	for (const CTimedModifier& timed : modifiers)
	{
		// An entry without a modifier stays in the list but adds nothing.
		if (timed.GetModifier() != nullptr)
			sum.Add(*timed.GetModifier());
	}
}
