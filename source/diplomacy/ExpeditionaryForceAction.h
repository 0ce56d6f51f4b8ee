// What the three expeditionary force actions share: the army they name, kept by its id so that the action never
// outlives it, and how such an army changes hands with its news.
#pragma once

#include "diplomacy/DiplomaticAction.h"
#include "script/ObjectRef.h"

class CUnit;

class CExpeditionaryForceAction : public CDiplomaticAction
{
public:
	// "unit" as the army's id block, then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The computer always lends, takes and returns armies.
	int GetAcceptance() const override { return 100; }

	// The army registered under the action's id now; null when no unit is (anything else the id names is no
	// army for this action).
	CUnit* FindUnit() const;
	const CObjectRef& GetUnitReference() const { return m_Unit; }
	// The army the action names from now on, by its id and its name now; null names none.
	void SetUnit(const CUnit* army);

protected:
	CExpeditionaryForceAction() = default;
	// The army's id and its name now; without an army the reference is empty.
	CExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, const CUnit* army);
	CExpeditionaryForceAction(const CExpeditionaryForceAction& other) = default;

	// The army resolves, belongs to the owner and may serve as an expeditionary force for the country.
	bool HasValidUnit(const CCountryTag& owner, const CCountryTag& country, bool onlyCountry) const;
	// The key with WHO (the recipient's name) and UNIT (the army's name) while the army exists, else the other key
	// with WHO alone.
	std::string Describe(const char* key, const char* keyWithoutUnit) const;
	// The recipient's name as WHO.
	std::string LocaliseWho(const char* key) const;
	// Hands the army's sub-units (of the new owner, and without onlyCountry also of the army's owner) to the new
	// owner unless it is null, then posts the news of the three that fits the local player's country at the army's
	// location. Nothing at all happens when the army is gone.
	void HandOver(const CCountryTag* newOwner, bool onlyCountry, const char* firstType, const char* secondType,
		const char* otherType) const;

private:
	CObjectRef m_Unit;
};
