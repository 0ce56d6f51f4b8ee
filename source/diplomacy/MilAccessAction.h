// Military access asked of the recipient in its own land, or given up by the actor: a request the recipient
// answers, and a cancellation that takes effect at once.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CRelation;

class CMilAccessAction : public CDiplomaticAction
{
public:
	CMilAccessAction() = default;
	// With ask set, a request for access; without, the cancellation of the access the actor holds.
	CMilAccessAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool ask);

	// A granted request opens the recipient's land, a declined one costs relation, a cancellation closes it.
	void Execute() override;
	std::string GetTooltip() const override;
	// "MILACCNEWDESC" or "CANCELMILACCNEWDESC" with the recipient's name.
	std::string GetDescription() const override;
	// Not the actor's own vassal, not at war with it, a vassal only while its overlord fights it; asking needs no
	// access yet, cancelling needs access and no unit of the actor in the recipient's land.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// The recipient's chance to grant access: relation, size, memory, trust, coalition, status, neighbourhood and
	// the sender's diplomacy. Not clamped.
	int GetAcceptance() const override;
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING && GetValue(); }
	const char* GetNameKey() const override { return GetValue() ? "MILACC" : "CANCELMILACC"; }

	// Gives the receiver access (or takes it away) in the granter's land and its vassals' lands, and the receiver's
	// vassals the same in the granter's vassals' lands. The receiver's vassals get nothing in the granter's own land.
	static void SetMilitaryAccessWithVassals(const CCountryTag& granter, const CCountryTag& receiver, bool access);
	// Whether a unit of the country stands in a province that the other country owns.
	static bool HasUnitsIn(const CCountry& country, const CCountryTag& owner);
	// The first rules both access actions share: false when the vassal country named by the relation's holder
	// (the one whose relation is given) is its vassal, when the actor and recipient fight each other, or when the
	// recipient is a vassal whose overlord does not fight it.
	static bool MayTreatAboutAccess(const CRelation& holderTowardsOther, const CCountry& actor, const CCountry& recipient);
	// The last tooltips both access actions share: "ISATWAR" at war, the vassal key with the recipient's name when
	// the recipient is the actor's vassal, the overlord key when it is its overlord, else the plain key.
	static std::string GetStandingTooltip(const CCountry& actor, const CRelation& relation, const CCountryTag& recipient,
		const char* vassalKey, const char* overlordKey, const char* plainKey);
	// The whole part of twice the country's "diplomatic_skill" modifier.
	static int GetDiplomaticSkillBonus(const CCountry& country);

protected:
	CMilAccessAction(const CMilAccessAction& other) = default;
};
