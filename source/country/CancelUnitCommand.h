// The order to give up a brigade still waiting in a province's queue: the country gets back what the brigade
// costs now, in money and men.
#pragma once

#include "country/CountryCommand.h"

class CBrigade;

class CCancelUnitCommand : public CCountryCommand
{
public:
	CCancelUnitCommand();
	// The position counts only the queue's military items, the first being 0.
	CCancelUnitCommand(const CCountryTag& country, const CBrigade* brigade, int province, int position);
	CCancelUnitCommand(const CCancelUnitCommand& other) = default;

	// After the base keys: "country", "province", "unit" (the brigade's name) and "count" (the position).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The item at the position goes when it recruits the brigade for the country; the country's cached data
	// is rebuilt in any case.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country and a province of the game.
	bool IsValid() const override;

	const CBrigade* GetBrigade() const { return m_Brigade; }
	int GetPosition() const { return m_Position; }

private:
	int m_Province = 0;
	const CBrigade* m_Brigade = nullptr;
	int m_Position = 0;
};
