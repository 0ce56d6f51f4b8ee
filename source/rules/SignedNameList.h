// A list of names with signed numbers read from a data block, with the sum of the magnitudes and of the positive numbers.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CSignedNameList : public CPersistent
{
public:
	struct SEntry
	{
		std::string m_Name;
		int m_Magnitude;
		bool m_Negative;
	};

	// Nothing is written.
	void WriteMembers(CScriptWriter&) const override {}
	// Each "name = number" is appended; names are not merged.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	const std::vector<SEntry>& GetEntries() const { return m_Entries; }
	long long GetTotal() const { return m_Total; }
	long long GetPositiveTotal() const { return m_PositiveTotal; }

private:
	std::vector<SEntry> m_Entries;
	long long m_Total = 0;
	long long m_PositiveTotal = 0;
};
