// A country sets, changes or removes a rally point, or removes every rally point of one kind; its queued recruits
// choose their rally points again.
#pragma once

#include "country/CountryCommand.h"

class CSetRallyPointCommand : public CCountryCommand
{
public:
	CSetRallyPointCommand();
	CSetRallyPointCommand(bool naval, const CCountryTag& country, bool enable, int province, bool merge, bool removeAll);
	CSetRallyPointCommand(const CSetRallyPointCommand& other) = default;

	// After the base keys: "country", "enable", "province", "merge_at_rally_point", "is_naval", "remove_all".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country and a province of the game above 0.
	bool IsValid() const override;

private:
	bool m_Enable = false;
	int m_Province = 0;
	bool m_Merge = true;
	bool m_Naval = false;
	bool m_RemoveAll = false;
};
