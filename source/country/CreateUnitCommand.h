// The order to form a new, empty army or navy in a province under an id its poster drew, so that the commands
// that follow (a transfer of regiments) can name it.
#pragma once

#include "core/IdPair.h"
#include "country/CountryCommand.h"

class CUnit;

class CCreateUnitCommand : public CCountryCommand
{
public:
	CCreateUnitCommand();
	// With clientOnly the unit is formed on the clients alone; from is the unit it was split from (may be null).
	CCreateUnitCommand(const CCountryTag& country, int province, const CIdPair& id, bool navy, bool clientOnly,
		const CUnit* from);
	CCreateUnitCommand(const CCreateUnitCommand& other) = default;

	// After the base keys: "country", "province", "id", then "navy", "client_only" and "from" when set.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country, a free id and a province of the game that the country controls or where one of its units
	// stands.
	bool IsValid() const override;

private:
	// The unit it was split from, when "from" names a unit of the game.
	const CUnit* FindFrom() const;

	int m_Province = -1;
	CIdPair m_Id;
	bool m_Navy = false;
	bool m_ClientOnly = false;
	CIdPair m_From;
};
