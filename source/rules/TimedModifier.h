// A named modifier that a province or country holds until a date; saved with the province or country.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

#include <functional>
#include <vector>

class CModifier;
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

	// The expiry of a modifier given now for the days. A negative number of days gives year 1 on today's day and
	// hour, which never expires; days beyond the last date stop there rather than wrap round into the past.
	static CDate GetExpiryAfterDays(const CDate& now, int days);
	// Drops the modifiers that have expired by now, handing each to onExpired first, and adds the others to the sum
	// in their order.
	static void AddRunning(std::vector<CTimedModifier>& modifiers, const CDate& now, CModifier& sum,
		const std::function<void(const CTimedModifier&)>& onExpired);

private:
	const CNamedModifier* m_Modifier = nullptr;
	CDate m_Expiry;
};
