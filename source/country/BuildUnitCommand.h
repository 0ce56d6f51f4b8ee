// The order to recruit a brigade in a province: the country pays the money and the men at once, and the
// province's queue raises the regiment or ship when its build time is over.
#pragma once

#include "core/IdPair.h"
#include "country/CountryCommand.h"

class CBrigade;

class CBuildUnitCommand : public CCountryCommand
{
public:
	CBuildUnitCommand();
	// The ids are those the new unit and its regiment will bear, drawn by the poster.
	CBuildUnitCommand(const CCountryTag& country, const CBrigade* brigade, const CIdPair& unitId, const CIdPair& regimentId,
		int province);
	CBuildUnitCommand(const CBuildUnitCommand& other) = default;

	// After the base keys: "country", "province", "unit" (the brigade's name), "id" and "regiment".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country and a province of the game whose controller can pay for the brigade and may raise it there.
	bool IsValid() const override;

	// Draws the unit's and the regiment's ids when the poster left them empty, from this machine's own range.
	void AssignIds();

	const CBrigade* GetBrigade() const { return m_Brigade; }
	int GetProvince() const { return m_Province; }

private:
	int m_Province = -1;
	const CBrigade* m_Brigade = nullptr;
	CIdPair m_UnitId;
	CIdPair m_RegimentId;
};
