// The base of the triggers that ask how long a flag has been set: a block naming the flag and the days.
#pragma once

#include "triggers/Trigger.h"

#include <string>

class CFlags;

class CHadFlagTrigger : public CTrigger
{
public:
	// "flag" and "days"; any other key is passed over, a block value whole.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetFlag() const { return m_Flag; }
	int GetDays() const { return m_Days; }

protected:
	CHadFlagTrigger() = default;

	// The flag is set in the set, and was set at least the days ago; a flag dated before year 3 counts as
	// never set.
	bool HasHadFlag(const CFlags& flags) const;
	// The key of the sense with the flag's name and the days.
	std::string GetAgeLine(const char* key, const char* negatedKey, bool negated) const;

private:
	std::string m_Flag;
	int m_Days = 0;
};
