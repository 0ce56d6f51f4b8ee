// A named modifier that a province or country holds until a date; saved with the province or country.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

class CNamedModifier;

class CTimedModifier : public CPersistent
{
public:
	// No modifier, and the null date.
	CTimedModifier();
	CTimedModifier(const CNamedModifier* modifier, const CDate& expiry);

	// "modifier" with the name and "date" with the expiry, both quoted.
	void WriteMembers(CScriptWriter& writer) const override;
	// "modifier" looks the name up in the modifier database (null when it is not there); "date" reads the expiry.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CNamedModifier* GetModifier() const { return m_Modifier; }
	const CDate& GetExpiry() const { return m_Expiry; }
	// An expiry in a year below 2 stands for a modifier without time limit.
	bool IsPermanent() const;
	bool HasExpired(const CDate& now) const;

private:
	const CNamedModifier* m_Modifier = nullptr;
	CDate m_Expiry;
};
